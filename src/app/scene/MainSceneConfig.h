#pragma once
// Every value of the main scene that is data rather than code: the board layout, the
// economy, the periods, the element template's look and timing. The defaults here are
// the ones the game falls back to; assets/config/main_scene.json normally gives them all,
// with the reasons for each value beside it.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/scene/EventsConfig.h"
#include "board/BoardTypes.h"
#include "platform/engine/Math.h"
#include "save/SavedRecords.h"

namespace mi {

struct CameraConfig {
    float orthographicSize = 9.6f;  // half the world height: 19.2 units tall, 10.8 wide at 9:16
    Vec3 position{0, 0, -10};
    Color backgroundColor = Color::Rgba(58, 44, 82);
};

struct BoardConfig {
    int32_t columns = 4;
    int32_t rows = 5;
    float cellSize = 2.4f;            // distance between neighbouring positions
    Vec2 firstPosition{-3.6f, 4.9f};  // centre of position 0, top left; board order is row by row
    float tileScale = 1;
    std::string usualPosSprite = "tile:usual";
    std::string activePosSprite = "tile:active";
    int32_t PositionCount() const { return columns * rows; }
};

struct ElementTemplateConfig {
    float iconStartAlpha = 0;        // the icon fades in when the element arrives ...
    float iconStartHeight = -0.35f;  // ... and rises from a little below its place
    float positionIn = 0;
    float animationInDuration = 0.5f;
    float baseScale = 1;
    float animScale = 1.1f;
    float animationInComeDuration = 0.25f;
    float scoreTextTopPos = 0.1f;
    float scoreTextOutPos = 0.4f;
    float scoretextAnimToTopDuration = 0.5f;
    float scoretextAnimToOutDuration = 0.5f;
    float iconSize = 1.3f;  // world units across the rank's picture, on a 2.2 tile
    Vec2 levelLabelPosition{0, 0.8f};
    Vec2 scoreLabelPosition{0, -0.8f};
    int32_t levelFontSize = 26;
    int32_t scoreFontSize = 30;
    float colliderRadius = 1.0f;
    int32_t sortingOrder = 10;
};

struct GameControllerConfig {
    float moneyTimer = 5;
    double maxGlobalTimer = 5;
    double especialTimerMax = 3;
    float maxTimerTick = 3;
    float timerSurprise = 50;
    float maxTimerSurprise = 50;
    float minTimerSurprise = 15;  // the gift period's floor, however far upgrade 3 goes
    std::vector<float> surpriceProbability{75, 35};
    float happyTimeDelay = 75;
    float happyTimeProbability = 40;
    float happyObjectTimeLife = 12;
    float happyTimerDuration = 30;
    float piggyDelay = 100;
    float piggyProbability = 35;
    float piggyMoneyCount = 10;
    float bossDelay = 240;
    float bossProbability = 15;
    float bossPenaltyPersent = 0.1f;
    float maxBossFightTime = 10;
    std::vector<int32_t> elementsInMemory;
    std::vector<int32_t> elementsSurpriseInMemory;
};

// The thief on the board and how it hops.
struct ThiefConfig {
    float changePositionTimer = 2;  // seconds on one position before the hop
    float animInDuration = 0.4f;    // the slide in and the slide out
    float posOut = -0.9f;           // the icon's local y when slid out (and before it slides in)
    float iconSize = 1.5f;          // world units across the thief's picture
    float colliderRadius = 1.0f;    // what a finger catches it by
    int32_t sortingOrder = 12;
};

// The swipe fight: the boss, its health and reward, the blade, the trail and the hits.
struct BossFightConfig {
    int32_t maxHealth = 100;
    int32_t bossDamagePerSwipe = -8;
    float bossRewardPersent = 0.1f;
    Vec2 bossPosition{0, 0.4f};      // world point of the boss's centre
    float bossSize = 5.2f;           // world units across the boss's picture
    float bossColliderRadius = 2.2f;
    float strikeScatterStep = 0.05f;  // world units per step of the hit's -20..19 scatter
    float bladeRadius = 0.3f;
    float minCuttingVelocity = 0.001f;
    float trailLife = 0.3f;  // seconds a dot of the trail stays while the finger moves on
    int32_t sortingOrder = 100;  // the fight's curtain; the boss, trail and hits above it
};

// The first game's tutorial: its timers and the veil that dims the board behind its windows.
struct TutorialConfig {
    float freeTutorialGameTime = 30;  // seconds of free play before the next stage
    float maxBusyTimer = 5;           // a step held back while the player is busy is retried this often
    // Drawn over the board's positions and under its elements, so what the tutorial speaks
    // of stands out and every touch still reaches the board.
    Color veilColor{0.08f, 0.02f, 0.16f, 0.6f};
    int32_t veilSortingOrder = 5;
};

struct UpgradesConfig {
    std::vector<int32_t> bonusLevels{0, 0, 0, 0, 0};
    std::vector<int32_t> maxBonusLevels{150, 50, 20, 7, 50};
    float topRankSpawnChancePerLevel = 1;
    // Booster effect lengths and cooldowns, seconds: double money, triple reputation,
    // maximum spawn, magnet.
    float bonusMoneyMaxTime = 120, bonusReputationMaxTimer = 120, maxTimeSpawnMaxTimer = 120, maxMagnetMaxTimer = 120;
    float maxTimerMoneyBonus = 299, maxTimerReputationBonus = 299, maxTimerMaxSpawnBonus = 299,
          maxTimerMagnetBonus = 299;
};

struct LanguageConfig {
    std::string language = "EN";                  // the start language when nothing else gives one
    std::vector<std::string> languages{"EN", "RU"};  // offered in the flag list, in its order
};

struct OfflineConfig {
    float offlineMoneyCountValue = 1;  // the most one offer credits: 1 x 10^6
    int32_t offlineMoneyCountLog = 6;
    double cup = 1800;
};

struct MainSceneConfig {
    CameraConfig camera;
    BoardConfig board;
    Balance balance;
    std::vector<std::string> itemSprites;
    std::vector<SaveElementProperty> saveElementsList;
    ElementTemplateConfig element;
    GameControllerConfig game;
    ThiefConfig thief;
    BossFightConfig bossFight;
    EventsConfig events;
    TutorialConfig tutorial;
    UpgradesConfig upgrades;
    OfflineConfig offline;
    LanguageConfig language;
    std::string touchEffectSprite = "fx:touch";
    std::string mergeEffectSprite = "fx:merge";

    MainSceneConfig();
};

// Reads `data` over the defaults, reporting every wrong type, unknown key and value outside
// its bound with its path (the tables of MainSceneConfig.cpp and of the files named in
// SceneSections.h), and checking the values that must agree (one saved entry per position,
// a spawn rank below the number of ranks, one chance per gift kind).
MainSceneConfig ReadMainSceneConfig(const nlohmann::json& data, const std::string& fileName);
// "section.key: complaint" for each value of `c` a row of the scene's tables refuses: nothing
// for what ReadMainSceneConfig gives, whatever the file said.
std::vector<std::string> AuditMainSceneConfig(const MainSceneConfig& c);

// assets/config/main_scene.json with the overrides below patched in (RFC 7386 merge patch).
// A missing or unreadable file is reported and gives the defaults.
MainSceneConfig LoadMainSceneConfig();
// The languages assets/config/main_scene.json offers, read without a word: --help lists them
// before there is a log, and the scene's own reading reports whatever is wrong with the list.
// The codes the game knows, in the file's order; the default list when none is left.
std::vector<std::string> OfferedLanguages();
// Values layered over the file from the next scene build on: a --config file, a test.
void SetMainSceneOverrides(nlohmann::json patch);
const nlohmann::json& MainSceneOverrides();

}  // namespace mi

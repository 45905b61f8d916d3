#include "app/scene/MainSceneConfig.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "app/config/ConfigFile.h"
#include "app/scene/ConfigReader.h"
#include "board/GameController.h"
#include "data/localization/Languages.h"
#include "platform/engine/Log.h"

namespace mi {

// The thief's and the fight's sections (BossFightConfig.cpp).
void ReadThief(ConfigReader r, ThiefConfig& t);
void ReadBossFight(ConfigReader r, BossFightConfig& b);
// The tutorial's section (TutorialConfig.cpp).
void ReadTutorial(ConfigReader r, TutorialConfig& t);

namespace {

nlohmann::json& Overrides() {
    static nlohmann::json patch = nlohmann::json::object();
    return patch;
}

// A value that only makes sense above 0: otherwise it is reported and the default kept.
void KeepAboveZero(const ConfigReader& r, std::string_view key, float& value, float fallback) {
    if (value > 0) return;
    r.ReportInvalid(key, "must be above 0");
    value = fallback;
}

void ReadCamera(ConfigReader r, CameraConfig& c) {
    r.Read("orthographicSize", c.orthographicSize);
    r.Read("position", c.position);
    std::vector<int32_t> rgb;
    if (r.Read("backgroundColor", rgb)) {
        if (rgb.size() == 3) {
            c.backgroundColor = Color::Rgba(rgb[0], rgb[1], rgb[2]);
        } else {
            r.ReportInvalid("backgroundColor", "needs three values 0 to 255");
        }
    }
    if (c.orthographicSize <= 0) {
        r.ReportInvalid("orthographicSize", "must be above 0");
        c.orthographicSize = CameraConfig{}.orthographicSize;
    }
}

void ReadBoard(ConfigReader r, BoardConfig& b) {
    const BoardConfig defaults;
    r.Read("columns", b.columns);
    r.Read("rows", b.rows);
    r.Read("cellSize", b.cellSize);
    r.Read("firstPosition", b.firstPosition);
    r.Read("tileScale", b.tileScale);
    r.Read("usualPosSprite", b.usualPosSprite);
    r.Read("activePosSprite", b.activePosSprite);
    if (b.columns < 1 || b.rows < 1) {
        r.ReportInvalid("columns", "the board needs at least one column and one row");
        b.columns = defaults.columns;
        b.rows = defaults.rows;
    }
    // Positions on top of each other: every drop would land on the first one.
    KeepAboveZero(r, "cellSize", b.cellSize, defaults.cellSize);
}

void ReadBalance(ConfigReader r, Balance& b, size_t upgrades) {
    r.Read("baseMoneyCost", b.baseMoneyCost);
    r.Read("moneyCoaf", b.moneyCoaf);
    r.Read("busterStartPrice", b.busterStartPrice);
    r.Read("busterCoaf", b.busterCoaf);
    r.Read("eTimerMax", b.eTimerMax);
    r.Read("eTimerLvlCoaf", b.eTimerLvlCoaf);
    // Every upgrade needs its price curve; a short list would make an upgrade free.
    const Balance defaults = MainSceneConfig().balance;
    auto allPositive = [](const std::vector<float>& list) {
        return std::all_of(list.begin(), list.end(), [](float v) { return v > 0; });
    };
    if (b.busterStartPrice.size() != upgrades) {
        r.ReportInvalid("busterStartPrice", "needs one price per upgrade");
        b.busterStartPrice = defaults.busterStartPrice;
    } else if (!allPositive(b.busterStartPrice)) {
        // A negative price would pay the player for buying.
        r.ReportInvalid("busterStartPrice", "every price must be above 0");
        b.busterStartPrice = defaults.busterStartPrice;
    }
    if (b.busterCoaf.size() != upgrades) {
        r.ReportInvalid("busterCoaf", "needs one factor per upgrade");
        b.busterCoaf = defaults.busterCoaf;
    } else if (!allPositive(b.busterCoaf)) {
        r.ReportInvalid("busterCoaf", "every factor must be above 0");
        b.busterCoaf = defaults.busterCoaf;
    }
    // A negative income drains the money on every tick; a factor of 0 or less makes the
    // incomes of higher ranks nothing or no number. A period of 0 or less at level 0 would
    // place an element every frame; an exponent of 0 or less makes the level-0 period 19 s
    // or minus infinity.
    KeepAboveZero(r, "baseMoneyCost", b.baseMoneyCost, defaults.baseMoneyCost);
    KeepAboveZero(r, "moneyCoaf", b.moneyCoaf, defaults.moneyCoaf);
    KeepAboveZero(r, "eTimerMax", b.eTimerMax, defaults.eTimerMax);
    KeepAboveZero(r, "eTimerLvlCoaf", b.eTimerLvlCoaf, defaults.eTimerLvlCoaf);
}

void ReadElement(ConfigReader r, ElementTemplateConfig& e) {
    r.Read("iconStartAlpha", e.iconStartAlpha);
    r.Read("iconStartHeight", e.iconStartHeight);
    r.Read("positionIn", e.positionIn);
    r.Read("animationInDuration", e.animationInDuration);
    r.Read("baseScale", e.baseScale);
    r.Read("animScale", e.animScale);
    r.Read("animationInComeDuration", e.animationInComeDuration);
    r.Read("scoreTextTopPos", e.scoreTextTopPos);
    r.Read("scoreTextOutPos", e.scoreTextOutPos);
    r.Read("scoretextAnimToTopDuration", e.scoretextAnimToTopDuration);
    r.Read("scoretextAnimToOutDuration", e.scoretextAnimToOutDuration);
    r.Read("iconSize", e.iconSize);
    r.Read("levelLabelPosition", e.levelLabelPosition);
    r.Read("scoreLabelPosition", e.scoreLabelPosition);
    r.Read("levelFontSize", e.levelFontSize);
    r.Read("scoreFontSize", e.scoreFontSize);
    r.Read("colliderRadius", e.colliderRadius);
    r.Read("sortingOrder", e.sortingOrder);
}

void ReadGame(ConfigReader r, GameControllerConfig& g) {
    r.Read("moneyTimer", g.moneyTimer);
    r.Read("maxGlobalTimer", g.maxGlobalTimer);
    r.Read("especialTimerMax", g.especialTimerMax);
    r.Read("maxTimerTick", g.maxTimerTick);
    r.Read("timerSurprise", g.timerSurprise);
    r.Read("maxTimerSurprise", g.maxTimerSurprise);
    r.Read("minTimerSurprise", g.minTimerSurprise);
    r.Read("surpriceProbability", g.surpriceProbability);
    r.Read("happyTimeDelay", g.happyTimeDelay);
    r.Read("happyTimeProbability", g.happyTimeProbability);
    r.Read("happyObjectTimeLife", g.happyObjectTimeLife);
    r.Read("happyTimerDuration", g.happyTimerDuration);
    r.Read("piggyDelay", g.piggyDelay);
    r.Read("piggyProbability", g.piggyProbability);
    r.Read("piggyMoneyCount", g.piggyMoneyCount);
    r.Read("bossDelay", g.bossDelay);
    r.Read("bossProbability", g.bossProbability);
    r.Read("bossPenaltyPersent", g.bossPenaltyPersent);
    r.Read("maxBossFightTime", g.maxBossFightTime);
    // A share of the money: more than all of it is no share, and a negative one would pay.
    if (g.bossPenaltyPersent < 0 || g.bossPenaltyPersent > 1) {
        r.ReportInvalid("bossPenaltyPersent", "is a share of the money, 0 to 1");
        g.bossPenaltyPersent = GameControllerConfig{}.bossPenaltyPersent;
    }
    // A fight of no length would be lost before the first swipe.
    KeepAboveZero(r, "maxBossFightTime", g.maxBossFightTime, GameControllerConfig{}.maxBossFightTime);
    r.Read("elementsInMemory", g.elementsInMemory);
    r.Read("elementsSurpriseInMemory", g.elementsSurpriseInMemory);
    if (g.moneyTimer <= 0) {
        // A period of zero would pay (and save) every single frame.
        r.ReportInvalid("moneyTimer", "must be above 0");
        g.moneyTimer = GameControllerConfig{}.moneyTimer;
    }
    // A gift period of zero would roll for a gift every frame, at any level of its upgrade.
    const GameControllerConfig defaults;
    KeepAboveZero(r, "maxTimerSurprise", g.maxTimerSurprise, defaults.maxTimerSurprise);
    KeepAboveZero(r, "minTimerSurprise", g.minTimerSurprise, defaults.minTimerSurprise);
    // The other event periods too: a period of 0 or less rolls its event every frame. A
    // pickup life of 0 or less would never end, a happy time of none would end at once, and
    // a piggy paying less than nothing would take money for a watched advertisement.
    for (auto [key, value, fallback] : {
             std::tuple{"happyTimeDelay", &g.happyTimeDelay, defaults.happyTimeDelay},
             std::tuple{"piggyDelay", &g.piggyDelay, defaults.piggyDelay},
             std::tuple{"bossDelay", &g.bossDelay, defaults.bossDelay},
             std::tuple{"happyObjectTimeLife", &g.happyObjectTimeLife, defaults.happyObjectTimeLife},
             std::tuple{"happyTimerDuration", &g.happyTimerDuration, defaults.happyTimerDuration},
         }) {
        KeepAboveZero(r, key, *value, fallback);
    }
    if (g.piggyMoneyCount < 0) {
        r.ReportInvalid("piggyMoneyCount", "must not be below 0");
        g.piggyMoneyCount = defaults.piggyMoneyCount;
    }
    if (g.minTimerSurprise > g.maxTimerSurprise) {
        r.ReportInvalid("minTimerSurprise", "must not be above maxTimerSurprise");
        g.minTimerSurprise = g.maxTimerSurprise;
    }
}

void ReadUpgrades(ConfigReader r, UpgradesConfig& u) {
    const UpgradesConfig defaults;
    r.Read("bonusLevels", u.bonusLevels);
    r.Read("maxBonusLevels", u.maxBonusLevels);
    if (u.bonusLevels.size() != defaults.bonusLevels.size()) {
        r.ReportInvalid("bonusLevels", "needs one level per upgrade (5)");
        u.bonusLevels = defaults.bonusLevels;
    }
    if (u.maxBonusLevels.size() != u.bonusLevels.size()) {
        r.ReportInvalid("maxBonusLevels", "needs one maximum per upgrade (5)");
        u.maxBonusLevels = defaults.maxBonusLevels;
    }
    r.Read("topRankSpawnChancePerLevel", u.topRankSpawnChancePerLevel);
    if (u.topRankSpawnChancePerLevel < 0) {
        r.ReportInvalid("topRankSpawnChancePerLevel", "must not be below 0");
        u.topRankSpawnChancePerLevel = defaults.topRankSpawnChancePerLevel;
    }
    // A length of zero would end an effect, or a cooldown, in the frame it starts.
    for (auto [key, value, fallback] : {
             std::tuple{"bonusMoneyMaxTime", &u.bonusMoneyMaxTime, defaults.bonusMoneyMaxTime},
             std::tuple{"bonusReputationMaxTimer", &u.bonusReputationMaxTimer, defaults.bonusReputationMaxTimer},
             std::tuple{"maxTimeSpawnMaxTimer", &u.maxTimeSpawnMaxTimer, defaults.maxTimeSpawnMaxTimer},
             std::tuple{"maxMagnetMaxTimer", &u.maxMagnetMaxTimer, defaults.maxMagnetMaxTimer},
             std::tuple{"maxTimerMoneyBonus", &u.maxTimerMoneyBonus, defaults.maxTimerMoneyBonus},
             std::tuple{"maxTimerReputationBonus", &u.maxTimerReputationBonus, defaults.maxTimerReputationBonus},
             std::tuple{"maxTimerMaxSpawnBonus", &u.maxTimerMaxSpawnBonus, defaults.maxTimerMaxSpawnBonus},
             std::tuple{"maxTimerMagnetBonus", &u.maxTimerMagnetBonus, defaults.maxTimerMagnetBonus},
         }) {
        r.Read(key, *value);
        KeepAboveZero(r, key, *value, fallback);
    }
}

void ReadLanguage(ConfigReader r, LanguageConfig& l) {
    const LanguageConfig defaults;
    if (r.Read("language", l.language) && !ParseLanguage(l.language)) {
        r.ReportInvalid("language", "is no language code; using " + defaults.language);
        l.language = defaults.language;
    }
    if (r.Read("languages", l.languages)) {
        // A flag for a code the game has no member for could never be picked.
        std::vector<std::string> known;
        for (const std::string& code : l.languages) {
            if (ParseLanguage(code)) {
                known.push_back(code);
            } else {
                r.ReportInvalid("languages", "\"" + code + "\" is no language code; it is not offered");
            }
        }
        l.languages = known.empty() ? defaults.languages : known;
    }
}

// False when the file gives no list.
bool ReadSaveList(ConfigReader& root, std::vector<SaveElementProperty>& out) {
    if (!root.Has("saveElementsList")) return false;
    std::vector<ConfigReader> entries = root.Children("saveElementsList");
    std::vector<SaveElementProperty> list;
    for (ConfigReader& entry : entries) {
        SaveElementProperty p;
        entry.Read("isFree", p.isFree);
        entry.Read("typeElement", p.typeElement);
        list.push_back(p);
    }
    out = std::move(list);
    return true;
}

}  // namespace

MainSceneConfig::MainSceneConfig() {
    balance.baseMoneyCost = 2;
    balance.moneyCoaf = 2.5f;
    balance.busterStartPrice = {30, 100, 200, 200, 200};
    balance.busterCoaf = {1.35f, 1.8f, 3, 1.7f, 1.7f};
    balance.eTimerMax = 20;
    balance.eTimerLvlCoaf = 0.2f;
    for (int r = 0; r < 24; ++r) itemSprites.push_back("element:" + std::to_string(r));
    saveElementsList.resize(static_cast<size_t>(board.PositionCount()));
}

void ReadOffline(ConfigReader r, OfflineConfig& o) {
    const OfflineConfig defaults;
    ConfigReader cap = r.Child("offlineMoneyCount");
    cap.Read("value", o.offlineMoneyCountValue);
    cap.Read("log", o.offlineMoneyCountLog);
    r.Read("cup", o.cup);
    if (!(o.offlineMoneyCountValue > 0) || o.offlineMoneyCountLog < 0) {
        r.ReportInvalid("offlineMoneyCount", "the cap must be above 0");
        o.offlineMoneyCountValue = defaults.offlineMoneyCountValue;
        o.offlineMoneyCountLog = defaults.offlineMoneyCountLog;
    }
    if (!(o.cup > 0)) {
        r.ReportInvalid("cup", "must be above 0");
        o.cup = defaults.cup;
    }
}

MainSceneConfig ReadMainSceneConfig(const nlohmann::json& data, const std::string& fileName) {
    MainSceneConfig c;
    ConfigReader root(&data, fileName);
    ReadCamera(root.Child("camera"), c.camera);
    ReadBoard(root.Child("board"), c.board);
    ReadUpgrades(root.Child("bonusController"), c.upgrades);
    ReadBalance(root.Child("balance"), c.balance, c.upgrades.bonusLevels.size());
    root.Read("itemSprites", c.itemSprites);
    const bool saveListGiven = ReadSaveList(root, c.saveElementsList);
    ReadElement(root.Child("element"), c.element);
    ReadGame(root.Child("gameController"), c.game);
    ReadEvents(root.Child("events"), c.events);
    ReadOffline(root.Child("offline"), c.offline);
    ReadThief(root.Child("thief"), c.thief);
    ReadBossFight(root.Child("bossFight"), c.bossFight);
    ReadTutorial(root.Child("tutorial"), c.tutorial);
    ReadLanguage(root.Child("languageManager"), c.language);
    root.Read("touchEffectSprite", c.touchEffectSprite);
    root.Read("mergeEffectSprite", c.mergeEffectSprite);

    if (c.itemSprites.empty()) {
        root.ReportInvalid("itemSprites", "the game needs at least one element rank");
        c.itemSprites = MainSceneConfig().itemSprites;
    }
    const auto positions = static_cast<size_t>(c.board.PositionCount());
    if (c.saveElementsList.size() != positions) {
        // The board image must have one entry per position or the board cannot be saved.
        if (saveListGiven)
            root.ReportInvalid("saveElementsList",
                               "needs one entry per board position (" + std::to_string(positions) + ")");
        c.saveElementsList.assign(positions, SaveElementProperty{});
    }
    const int32_t topRank = static_cast<int32_t>(c.itemSprites.size()) - 1;
    auto& levels = c.upgrades.bonusLevels;
    auto& maxima = c.upgrades.maxBonusLevels;
    // The spawn rank is upgrade 2; it may never reach a rank that has no picture.
    if (maxima[2] > topRank) {
        Log::ErrorF(fileName, ": bonusController.maxBonusLevels[2] ", maxima[2], " is above the top rank ",
                    topRank, "; using ", topRank);
        maxima[2] = topRank;
    }
    if (levels[2] > topRank || levels[2] < 0) {
        Log::ErrorF(fileName, ": bonusController.bonusLevels[2] ", levels[2], " is not a rank; using 0");
        levels[2] = 0;
    }
    // Ranks queued by the scene become elements; one without a picture is no element.
    for (auto [key, queue] : {std::pair{"elementsInMemory", &c.game.elementsInMemory},
                              std::pair{"elementsSurpriseInMemory", &c.game.elementsSurpriseInMemory}}) {
        if (std::all_of(queue->begin(), queue->end(), [&](int32_t r) { return r >= 0 && r <= topRank; })) continue;
        Log::ErrorF(fileName, ": gameController.", key, " holds a rank outside 0 to ", topRank,
                    "; nothing is queued");
        queue->clear();
    }
    // One chance per gift kind: the chance's index is the kind the roll places.
    if (c.game.surpriceProbability.size() != c.events.giftKinds.size()) {
        Log::ErrorF(fileName, ": gameController.surpriceProbability has ", c.game.surpriceProbability.size(),
                    " chances for ", c.events.giftKinds.size(), " gift kinds (events.gift.kinds); using ",
                    MainSceneConfig().game.surpriceProbability.size(), " kinds with their default chances");
        c.game.surpriceProbability = MainSceneConfig().game.surpriceProbability;
        c.events.giftKinds = MainSceneConfig().events.giftKinds;
    }
    // Upgrade 3 takes 5 s off the gift period a level down to its floor; a level past the
    // floor would take the player's money for nothing.
    const float giftSpan = c.game.maxTimerSurprise - c.game.minTimerSurprise;
    const auto giftTop = static_cast<int32_t>(std::ceil(giftSpan / GameController::kSurprisePeriodStep - 1e-4f));
    if (maxima[3] > giftTop) {
        Log::ErrorF(fileName, ": bonusController.maxBonusLevels[3] ", maxima[3], " goes past the gift period's floor (",
                    c.game.minTimerSurprise, " s) at level ", giftTop, "; using ", giftTop);
        maxima[3] = giftTop;
    }
    // The spawn time is upgrade 0; at its top level the generation period must stay above 0.
    if (GameController::GenerationPeriod(c.balance, maxima[0]) <= 0) {
        // The period falls as the level grows, from eTimerMax at level 0: halve the range
        // down to the last level with a period left.
        int32_t low = 0, high = maxima[0];
        while (high - low > 1) {
            const int32_t mid = low + (high - low) / 2;
            (GameController::GenerationPeriod(c.balance, mid) > 0 ? low : high) = mid;
        }
        Log::ErrorF(fileName, ": bonusController.maxBonusLevels[0] ", maxima[0],
                    " would bring the generation period to 0 or below; using ", low);
        maxima[0] = low;
    }
    return c;
}

MainSceneConfig LoadMainSceneConfig() {
    nlohmann::json data = ReadConfigFile("main_scene.json");
    if (!Overrides().empty()) data.merge_patch(Overrides());
    return ReadMainSceneConfig(data, "main_scene.json");
}

void SetMainSceneOverrides(nlohmann::json patch) { Overrides() = std::move(patch); }

const nlohmann::json& MainSceneOverrides() { return Overrides(); }

}  // namespace mi

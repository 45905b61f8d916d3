#include "app/scene/MainSceneConfig.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

#include "app/config/ConfigFile.h"
#include "app/scene/ConfigReader.h"
#include "app/scene/NumberRows.h"
#include "board/GameController.h"
#include "data/localization/Languages.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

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

// Sizes and places are world units (the board is 9.6 x 12, the screen 10.8 x 19.2), times
// are seconds. A time of no length fires its event every frame; one far past a day
// becomes a timer nothing ever reaches, and a float of 1e300 turns into infinity.
struct CameraNumbers {
    float orthographicSize;
    Vec3 position;
    std::vector<int32_t> backgroundColor;
};
constexpr NumberRow<CameraNumbers> kCameraRows[] = {
    Number<&CameraNumbers::orthographicSize>("orthographicSize", 1, 100, "half the world height the screen shows"),
    Number<&CameraNumbers::position>("position", -1000, 1000, "world point of the camera"),
    Number<&CameraNumbers::backgroundColor>("backgroundColor", 0, 255, "red, green and blue, each 0 to 255"),
};

using Bd = BoardConfig;
constexpr NumberRow<Bd> kBoardRows[] = {
    Number<&Bd::columns>("columns", 1, 20, "positions across"),
    Number<&Bd::rows>("rows", 1, 20, "positions down"),
    // Positions on top of each other: every drop would land on the first one.
    Number<&Bd::cellSize>("cellSize", 0.1, 20, "world units between neighbouring positions"),
    Number<&Bd::firstPosition>("firstPosition", -100, 100, "world point of position 0"),
    Number<&Bd::tileScale>("tileScale", 0.05, 20, "the tiles' scale"),
};

// A negative income drains the money on every tick; a factor of 0 or less makes the incomes
// of higher ranks nothing or no number; a negative price would pay the player for buying.
constexpr NumberRow<Balance> kBalanceRows[] = {
    Number<&Balance::baseMoneyCost>("baseMoneyCost", 1e-3, 1e15, "income of a rank-0 element a tick"),
    Number<&Balance::moneyCoaf>("moneyCoaf", 1e-3, 1000, "income growth factor a rank"),
    Number<&Balance::busterStartPrice>("busterStartPrice", 1e-3, 1e30, "each upgrade's price at level 0"),
    Number<&Balance::busterCoaf>("busterCoaf", 1e-3, 1000, "each upgrade's price growth a level"),
    Number<&Balance::eTimerMax>("eTimerMax", 0.1, 86400, "seconds between new elements at level 0"),
    Number<&Balance::eTimerLvlCoaf>("eTimerLvlCoaf", 1e-3, 10, "exponent of the generation period's curve"),
};

using El = ElementTemplateConfig;
constexpr NumberRow<El> kElementRows[] = {
    Number<&El::iconStartAlpha>("iconStartAlpha", 0, 1, "an alpha"),
    Number<&El::iconStartHeight>("iconStartHeight", -20, 20, "local height the icon rises from"),
    Number<&El::positionIn>("positionIn", -20, 20, "local height the icon rests at"),
    Number<&El::animationInDuration>("animationInDuration", 0.01, 60, "seconds of the arrival"),
    Number<&El::baseScale>("baseScale", 0.01, 20, "the icon's scale"),
    Number<&El::animScale>("animScale", 0.01, 20, "the icon's scale at the top of a pulse"),
    Number<&El::animationInComeDuration>("animationInComeDuration", 0.01, 60, "seconds of half a pulse"),
    Number<&El::scoreTextTopPos>("scoreTextTopPos", -20, 20, "local height the floating income rises to"),
    Number<&El::scoreTextOutPos>("scoreTextOutPos", -20, 20, "local height it fades out at"),
    Number<&El::scoretextAnimToTopDuration>("scoretextAnimToTopDuration", 0.01, 60, "seconds of the rise"),
    Number<&El::scoretextAnimToOutDuration>("scoretextAnimToOutDuration", 0.01, 60, "seconds of the fade"),
    Number<&El::iconSize>("iconSize", 0.05, 20, "world units across the rank's picture"),
    Number<&El::levelLabelPosition>("levelLabelPosition", -20, 20, "local point of the level"),
    Number<&El::scoreLabelPosition>("scoreLabelPosition", -20, 20, "local point of the income"),
    Number<&El::levelFontSize>("levelFontSize", 1, 500, "points"),
    Number<&El::scoreFontSize>("scoreFontSize", 1, 500, "points"),
    Number<&El::colliderRadius>("colliderRadius", 0.05, 20, "world units a finger picks the element within"),
    Number<&El::sortingOrder>("sortingOrder", -10000, 10000, "a drawing order"),
};

using G = GameControllerConfig;
// Chances are in 100. A period of 0 or less rolls its event every frame; a pickup life of 0
// would never end; a happy time of none ends at once; a piggy paying less than nothing would
// take money for a watched advertisement.
constexpr NumberRow<G> kGameRows[] = {
    Number<&G::moneyTimer>("moneyTimer", 0.1, 3600, "seconds between money ticks; none would pay every frame"),
    Number<&G::maxGlobalTimer>("maxGlobalTimer", 0, 86400, "seconds"),
    Number<&G::especialTimerMax>("especialTimerMax", 0, 86400, "seconds"),
    Number<&G::maxTimerTick>("maxTimerTick", 0, 86400, "seconds"),
    Number<&G::timerSurprise>("timerSurprise", 0, 86400, "seconds to the first gift roll"),
    Number<&G::maxTimerSurprise>("maxTimerSurprise", 1, 86400, "seconds between gift rolls at level 0"),
    Number<&G::minTimerSurprise>("minTimerSurprise", 1, 86400, "the gift period's floor"),
    Number<&G::surpriceProbability>("surpriceProbability", -1, 100, "chances in 100; -1 never"),
    Number<&G::happyTimeDelay>("happyTimeDelay", 1, 86400, "seconds between offer rolls"),
    Number<&G::happyTimeProbability>("happyTimeProbability", -1, 100, "a chance in 100; -1 never"),
    Number<&G::happyObjectTimeLife>("happyObjectTimeLife", 0.5, 3600, "seconds an offer stays"),
    Number<&G::happyTimerDuration>("happyTimerDuration", 0.5, 86400, "seconds of a happy time"),
    Number<&G::piggyDelay>("piggyDelay", 1, 86400, "seconds between piggy rolls"),
    Number<&G::piggyProbability>("piggyProbability", -1, 100, "a chance in 100; -1 never"),
    Number<&G::piggyMoneyCount>("piggyMoneyCount", 0, 1e6, "ticks' worth of income a piggy pays"),
    Number<&G::bossDelay>("bossDelay", 1, 86400, "seconds between thief rolls"),
    Number<&G::bossProbability>("bossProbability", -1, 100, "a chance in 100; -1 never"),
    // A share of the money: more than all of it is no share, and a negative one would pay.
    Number<&G::bossPenaltyPersent>("bossPenaltyPersent", 0, 1, "the share of the money a lost fight takes"),
    Number<&G::maxBossFightTime>("maxBossFightTime", 1, 600, "seconds of the fight; none would be lost before the first swipe"),
};

using U = UpgradesConfig;
// A length of zero would end an effect, or a cooldown, in the frame it starts; 1e300 would
// make it infinite.
constexpr NumberRow<U> kUpgradeRows[] = {
    Number<&U::bonusLevels>("bonusLevels", 0, 1000000, "each upgrade's level at start"),
    Number<&U::maxBonusLevels>("maxBonusLevels", 0, 1000000, "each upgrade's top level"),
    Number<&U::topRankSpawnChancePerLevel>("topRankSpawnChancePerLevel", 0, 100, "a chance in 100 a level"),
    Number<&U::bonusMoneyMaxTime>("bonusMoneyMaxTime", 1, 86400, "seconds of the booster's effect"),
    Number<&U::bonusReputationMaxTimer>("bonusReputationMaxTimer", 1, 86400, "seconds of the booster's effect"),
    Number<&U::maxTimeSpawnMaxTimer>("maxTimeSpawnMaxTimer", 1, 86400, "seconds of the booster's effect"),
    Number<&U::maxMagnetMaxTimer>("maxMagnetMaxTimer", 1, 86400, "seconds of the booster's effect"),
    Number<&U::maxTimerMoneyBonus>("maxTimerMoneyBonus", 1, 86400, "seconds of the booster's cooldown"),
    Number<&U::maxTimerReputationBonus>("maxTimerReputationBonus", 1, 86400, "seconds of the booster's cooldown"),
    Number<&U::maxTimerMaxSpawnBonus>("maxTimerMaxSpawnBonus", 1, 86400, "seconds of the booster's cooldown"),
    Number<&U::maxTimerMagnetBonus>("maxTimerMagnetBonus", 1, 86400, "seconds of the booster's cooldown"),
};

using O = OfflineConfig;
constexpr NumberRow<O> kOfflineCapRows[] = {
    Number<&O::offlineMoneyCountValue>("value", 1e-3, 1e3, "the cap's figure, times 10 to its log"),
    Number<&O::offlineMoneyCountLog>("log", 0, 1000, "the cap's power of ten"),
};
constexpr NumberRow<O> kOfflineRows[] = {
    Number<&O::cup>("cup", 1, 1e7, "seconds below which the trusted-time offer pays a flat amount"),
};

constexpr NumberRow<SaveElementProperty> kSavedPositionRows[] = {
    Number<&SaveElementProperty::typeElement>("typeElement", -3, 100000, "a rank, or -1, -2, -3 for none, a thief, a pickup"),
};

void ReadCamera(ConfigReader r, CameraConfig& c) {
    const Color bg = c.backgroundColor;
    CameraNumbers n{c.orthographicSize, c.position, {}};
    ReadNumbers<CameraNumbers>(r, n, kCameraRows);
    c.orthographicSize = n.orthographicSize;
    c.position = n.position;
    if (n.backgroundColor.size() == 3) {
        c.backgroundColor = Color::Rgba(n.backgroundColor[0], n.backgroundColor[1], n.backgroundColor[2]);
    } else if (!n.backgroundColor.empty()) {
        r.ReportInvalid("backgroundColor", "needs three values 0 to 255");
        c.backgroundColor = bg;
    }
}

void ReadBoard(ConfigReader r, BoardConfig& b) {
    ReadNumbers<Bd>(r, b, kBoardRows);
    r.Read("usualPosSprite", b.usualPosSprite);
    r.Read("activePosSprite", b.activePosSprite);
}

void ReadBalance(ConfigReader r, Balance& b, size_t upgrades) {
    ReadNumbers<Balance>(r, b, kBalanceRows);
    // Every upgrade needs its price curve; a short list would make an upgrade free.
    const Balance defaults = MainSceneConfig().balance;
    if (b.busterStartPrice.size() != upgrades) {
        r.ReportInvalid("busterStartPrice", "needs one price per upgrade");
        b.busterStartPrice = defaults.busterStartPrice;
    }
    if (b.busterCoaf.size() != upgrades) {
        r.ReportInvalid("busterCoaf", "needs one factor per upgrade");
        b.busterCoaf = defaults.busterCoaf;
    }
}

void ReadElement(ConfigReader r, ElementTemplateConfig& e) { ReadNumbers<El>(r, e, kElementRows); }

void ReadGame(ConfigReader r, GameControllerConfig& g) {
    ReadNumbers<G>(r, g, kGameRows);
    r.Read("elementsInMemory", g.elementsInMemory);
    r.Read("elementsSurpriseInMemory", g.elementsSurpriseInMemory);
    if (g.minTimerSurprise > g.maxTimerSurprise) {
        r.ReportInvalid("minTimerSurprise", "must not be above maxTimerSurprise");
        g.minTimerSurprise = g.maxTimerSurprise;
    }
}

void ReadUpgrades(ConfigReader r, UpgradesConfig& u) {
    const UpgradesConfig defaults;
    ReadNumbers<U>(r, u, kUpgradeRows);
    if (u.bonusLevels.size() != defaults.bonusLevels.size()) {
        r.ReportInvalid("bonusLevels", "needs one level per upgrade (5)");
        u.bonusLevels = defaults.bonusLevels;
    }
    if (u.maxBonusLevels.size() != u.bonusLevels.size()) {
        r.ReportInvalid("maxBonusLevels", "needs one maximum per upgrade (5)");
        u.maxBonusLevels = defaults.maxBonusLevels;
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
        ReadNumbers<SaveElementProperty>(entry, p, kSavedPositionRows);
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
    {
        ConfigReader cap = r.Child("offlineMoneyCount");
        ReadNumbers<O>(cap, o, kOfflineCapRows);
    }
    ReadNumbers<O>(r, o, kOfflineRows);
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

std::vector<std::string> OfferedLanguages() {
    std::ifstream in(Resources::Root() / "config" / "main_scene.json", std::ios::binary);
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json::json_pointer where("/languageManager/languages");
    std::vector<std::string> offered;
    if (data.is_object() && data.contains(where) && data[where].is_array()) {
        for (const nlohmann::json& code : data[where]) {
            if (code.is_string() && ParseLanguage(code.get<std::string>())) offered.push_back(code.get<std::string>());
        }
    }
    return offered.empty() ? LanguageConfig{}.languages : offered;
}

void SetMainSceneOverrides(nlohmann::json patch) { Overrides() = std::move(patch); }

const nlohmann::json& MainSceneOverrides() { return Overrides(); }

}  // namespace mi

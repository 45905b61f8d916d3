#include "app/scene/MainSceneConfig.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

#include "app/config/ConfigOverrides.h"
#include "app/scene/SceneSections.h"
#include "board/Board.h"
#include "board/Generation.h"
#include "events/EventSchedule.h"
#include "data/localization/Languages.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace mi {
namespace {

// Sizes and places are world units (the board is 9.6 x 12, the screen 10.8 x 19.2), times
// are seconds. A time of no length fires its event every frame; one far past a day
// becomes a timer nothing ever reaches, and a float of 1e300 turns into infinity.

// The background is written as its red, green and blue channels, 0 to 255.
std::vector<int32_t> Channels(const Color& c) {
    return {static_cast<int32_t>(std::lround(c.r * 255)), static_cast<int32_t>(std::lround(c.g * 255)),
            static_cast<int32_t>(std::lround(c.b * 255))};
}
Color FromChannels(const std::vector<int32_t>& v) { return Color::Rgba(v[0], v[1], v[2]); }

using Ca = CameraConfig;
constexpr Setting<Ca> kCameraRows[] = {
    Field<&Ca::orthographicSize>("orthographicSize", Between(1, 100), "half the world height the screen shows"),
    Field<&Ca::position>("position", Between(-1000, 1000), "world point of the camera"),
    Converted<&Ca::backgroundColor, std::vector<int32_t>, FromChannels, Channels>(
        "backgroundColor", Between(0, 255).Count(3, "needs three values 0 to 255"), "red, green and blue, each 0 to 255"),
};

using Bd = BoardConfig;
constexpr Setting<Bd> kBoardRows[] = {
    Field<&Bd::columns>("columns", Between(1, 20), "positions across"),
    Field<&Bd::rows>("rows", Between(1, 20), "positions down"),
    // Positions on top of each other: every drop would land on the first one.
    Field<&Bd::cellSize>("cellSize", Between(0.1, 20), "world units between neighbouring positions"),
    Field<&Bd::firstPosition>("firstPosition", Between(-100, 100), "world point of position 0"),
    Field<&Bd::tileScale>("tileScale", Between(0.05, 20), "the tiles' scale"),
    Field<&Bd::usualPosSprite>("usualPosSprite"),
    Field<&Bd::activePosSprite>("activePosSprite"),
};

// Five upgrades: spawn time, popularity, spawn rank, gift period, top-rank chance.
constexpr int32_t kUpgrades = 5;

// A negative income drains the money on every tick; a factor of 0 or less makes the incomes
// of higher ranks nothing or no number; a negative price would pay the player for buying.
// Every upgrade needs its price curve; a short list would make an upgrade free.
constexpr Setting<Balance> kBalanceRows[] = {
    Field<&Balance::baseMoneyCost>("baseMoneyCost", Between(1e-3, 1e15), "income of a rank-0 element a tick"),
    Field<&Balance::moneyCoaf>("moneyCoaf", Between(1e-3, 1000), "income growth factor a rank"),
    Field<&Balance::busterStartPrice>("busterStartPrice",
                                      Between(1e-3, 1e30).Count(kUpgrades, "needs one price per upgrade"),
                                      "each upgrade's price at level 0"),
    Field<&Balance::busterCoaf>("busterCoaf", Between(1e-3, 1000).Count(kUpgrades, "needs one factor per upgrade"),
                                "each upgrade's price growth a level"),
    Field<&Balance::eTimerMax>("eTimerMax", Between(0.1, 86400), "seconds between new elements at level 0"),
    Field<&Balance::eTimerLvlCoaf>("eTimerLvlCoaf", Between(1e-3, 10), "exponent of the generation period's curve"),
};

using El = ElementTemplateConfig;
constexpr Setting<El> kElementRows[] = {
    Field<&El::iconStartAlpha>("iconStartAlpha", Between(0, 1), "an alpha"),
    Field<&El::iconStartHeight>("iconStartHeight", Between(-20, 20), "local height the icon rises from"),
    Field<&El::positionIn>("positionIn", Between(-20, 20), "local height the icon rests at"),
    Field<&El::animationInDuration>("animationInDuration", Between(0.01, 60), "seconds of the arrival"),
    Field<&El::baseScale>("baseScale", Between(0.01, 20), "the icon's scale"),
    Field<&El::animScale>("animScale", Between(0.01, 20), "the icon's scale at the top of a pulse"),
    Field<&El::animationInComeDuration>("animationInComeDuration", Between(0.01, 60), "seconds of half a pulse"),
    Field<&El::scoreTextTopPos>("scoreTextTopPos", Between(-20, 20), "local height the floating income rises to"),
    Field<&El::scoreTextOutPos>("scoreTextOutPos", Between(-20, 20), "local height it fades out at"),
    Field<&El::scoretextAnimToTopDuration>("scoretextAnimToTopDuration", Between(0.01, 60), "seconds of the rise"),
    Field<&El::scoretextAnimToOutDuration>("scoretextAnimToOutDuration", Between(0.01, 60), "seconds of the fade"),
    Field<&El::iconSize>("iconSize", Between(0.05, 20), "world units across the rank's picture"),
    Field<&El::levelLabelPosition>("levelLabelPosition", Between(-20, 20), "local point of the level"),
    Field<&El::scoreLabelPosition>("scoreLabelPosition", Between(-20, 20), "local point of the income"),
    Field<&El::levelFontSize>("levelFontSize", Between(1, 500), "points"),
    Field<&El::scoreFontSize>("scoreFontSize", Between(1, 500), "points"),
    Field<&El::colliderRadius>("colliderRadius", Between(0.05, 20), "world units a finger picks the element within"),
    Field<&El::sortingOrder>("sortingOrder", Between(-10000, 10000), "a drawing order"),
};

using G = GameControllerConfig;
// Chances are in 100. A period of 0 or less rolls its event every frame; a pickup life of 0
// would never end; a happy time of none ends at once; a piggy paying less than nothing would
// take money for a watched advertisement. The queued ranks are checked against the element
// ranks once those are read (the scene's rules below).
constexpr Setting<G> kGameRows[] = {
    Field<&G::moneyTimer>("moneyTimer", Between(0.1, 3600), "seconds between money ticks; none would pay every frame"),
    Field<&G::maxGlobalTimer>("maxGlobalTimer", Between(0, 86400), "seconds"),
    Field<&G::especialTimerMax>("especialTimerMax", Between(0, 86400), "seconds"),
    Field<&G::maxTimerTick>("maxTimerTick", Between(0, 86400), "seconds"),
    Field<&G::timerSurprise>("timerSurprise", Between(0, 86400), "seconds to the first gift roll"),
    Field<&G::maxTimerSurprise>("maxTimerSurprise", Between(1, 86400), "seconds between gift rolls at level 0"),
    Field<&G::minTimerSurprise>("minTimerSurprise", Between(1, 86400), "the gift period's floor"),
    Field<&G::surpriceProbability>("surpriceProbability", Between(-1, 100), "chances in 100; -1 never"),
    Field<&G::happyTimeDelay>("happyTimeDelay", Between(1, 86400), "seconds between offer rolls"),
    Field<&G::happyTimeProbability>("happyTimeProbability", Between(-1, 100), "a chance in 100; -1 never"),
    Field<&G::happyObjectTimeLife>("happyObjectTimeLife", Between(0.5, 3600), "seconds an offer stays"),
    Field<&G::happyTimerDuration>("happyTimerDuration", Between(0.5, 86400), "seconds of a happy time"),
    Field<&G::piggyDelay>("piggyDelay", Between(1, 86400), "seconds between piggy rolls"),
    Field<&G::piggyProbability>("piggyProbability", Between(-1, 100), "a chance in 100; -1 never"),
    Field<&G::piggyMoneyCount>("piggyMoneyCount", Between(0, 1e6), "ticks' worth of income a piggy pays"),
    Field<&G::bossDelay>("bossDelay", Between(1, 86400), "seconds between thief rolls"),
    Field<&G::bossProbability>("bossProbability", Between(-1, 100), "a chance in 100; -1 never"),
    // A share of the money: more than all of it is no share, and a negative one would pay.
    Field<&G::bossPenaltyPersent>("bossPenaltyPersent", Between(0, 1), "the share of the money a lost fight takes"),
    Field<&G::maxBossFightTime>("maxBossFightTime", Between(1, 600),
                                "seconds of the fight; none would be lost before the first swipe"),
    Field<&G::elementsInMemory>("elementsInMemory"),
    Field<&G::elementsSurpriseInMemory>("elementsSurpriseInMemory"),
};

constexpr Rule<G> kGameRules[] = {
    {"the gift period's floor not above its start",
     [](JsonReader& r, G& g) {
         if (g.minTimerSurprise <= g.maxTimerSurprise) return;
         r.Report("minTimerSurprise", "must not be above maxTimerSurprise");
         g.minTimerSurprise = g.maxTimerSurprise;
     }},
};

using U = UpgradesConfig;
// A length of zero would end an effect, or a cooldown, in the frame it starts; 1e300 would
// make it infinite.
constexpr Setting<U> kUpgradeRows[] = {
    Field<&U::bonusLevels>("bonusLevels", Between(0, 1000000).Count(kUpgrades, "needs one level per upgrade (5)"),
                           "each upgrade's level at start"),
    Field<&U::maxBonusLevels>("maxBonusLevels", Between(0, 1000000).Count(kUpgrades, "needs one maximum per upgrade (5)"),
                              "each upgrade's top level"),
    Field<&U::topRankSpawnChancePerLevel>("topRankSpawnChancePerLevel", Between(0, 100), "a chance in 100 a level"),
    Field<&U::bonusMoneyMaxTime>("bonusMoneyMaxTime", Between(1, 86400), "seconds of the booster's effect"),
    Field<&U::bonusReputationMaxTimer>("bonusReputationMaxTimer", Between(1, 86400), "seconds of the booster's effect"),
    Field<&U::maxTimeSpawnMaxTimer>("maxTimeSpawnMaxTimer", Between(1, 86400), "seconds of the booster's effect"),
    Field<&U::maxMagnetMaxTimer>("maxMagnetMaxTimer", Between(1, 86400), "seconds of the booster's effect"),
    Field<&U::maxTimerMoneyBonus>("maxTimerMoneyBonus", Between(1, 86400), "seconds of the booster's cooldown"),
    Field<&U::maxTimerReputationBonus>("maxTimerReputationBonus", Between(1, 86400), "seconds of the booster's cooldown"),
    Field<&U::maxTimerMaxSpawnBonus>("maxTimerMaxSpawnBonus", Between(1, 86400), "seconds of the booster's cooldown"),
    Field<&U::maxTimerMagnetBonus>("maxTimerMagnetBonus", Between(1, 86400), "seconds of the booster's cooldown"),
};

using O = OfflineConfig;
constexpr Setting<O> kOfflineCapRows[] = {
    Field<&O::offlineMoneyCountValue>("value", Between(1e-3, 1e3), "the cap's figure, times 10 to its log"),
    Field<&O::offlineMoneyCountLog>("log", Between(0, 1000), "the cap's power of ten"),
};
constexpr Setting<O> kOfflineRows[] = {
    Section<kOfflineCapRows>("offlineMoneyCount"),
    Field<&O::cup>("cup", Between(1, 1e7), "seconds below which the trusted-time offer pays a flat amount"),
};

std::string LanguageCode(const std::string& code) { return ParseLanguage(code) ? "" : "not a language"; }

// A flag for a code the game has no member for could never be picked: it is left out of
// the list, which keeps its default when nothing is left.
void ReadLanguages(JsonReader& r, LanguageConfig& l, const Setting<LanguageConfig>&) {
    std::vector<std::string> codes;
    if (!r.Read("languages", codes)) return;
    std::vector<std::string> known;
    for (const std::string& code : codes) {
        if (ParseLanguage(code)) {
            known.push_back(code);
        } else {
            r.Report("languages", "\"" + code + "\" is no language code; it is not offered");
        }
    }
    if (!known.empty()) l.languages = std::move(known);
}

void AuditLanguages(const LanguageConfig& l, const Setting<LanguageConfig>& row, const std::string& prefix,
                    std::vector<std::string>& out) {
    if (l.languages.empty()) out.push_back(JoinPath(prefix, row.key) + ": offers no language");
    for (const std::string& code : l.languages) {
        if (!ParseLanguage(code)) out.push_back(JoinPath(prefix, row.key) + ": \"" + code + "\" is no language code");
    }
}

using L = LanguageConfig;
constexpr Setting<L> kLanguageRows[] = {
    Checked<&L::language, LanguageCode>("language", {}, "is no language code; using EN"),
    Custom<L>("languages", ReadLanguages, AuditLanguages),
};

using Sp = SaveElementProperty;
constexpr Setting<Sp> kSavedPositionRows[] = {
    Field<&Sp::isFree>("isFree"),
    Field<&Sp::typeElement>("typeElement", Between(-3, 100000), "a rank, or -1, -2, -3 for none, a thief, a pickup"),
};

using M = MainSceneConfig;

// The checks between sections, once every section is read.
constexpr Rule<M> kSceneRules[] = {
    {"one saved entry per board position",
     [](JsonReader& r, M& c) {
         const auto positions = static_cast<size_t>(c.board.PositionCount());
         if (c.saveElementsList.size() == positions) return;
         // The board image must have one entry per position or the board cannot be saved.
         if (r.Has("saveElementsList"))
             r.Report("saveElementsList", "needs one entry per board position (" + std::to_string(positions) + ")");
         c.saveElementsList.assign(positions, SaveElementProperty{});
     }},
    {"a spawn rank with a picture",
     [](JsonReader& r, M& c) {
         // The spawn rank is upgrade 2; it may never reach a rank that has no picture.
         const int32_t topRank = static_cast<int32_t>(c.itemSprites.size()) - 1;
         auto& levels = c.upgrades.bonusLevels;
         auto& maxima = c.upgrades.maxBonusLevels;
         if (maxima[2] > topRank) {
             Log::ErrorF(r.path(), ": bonusController.maxBonusLevels[2] ", maxima[2], " is above the top rank ", topRank,
                         "; using ", topRank);
             maxima[2] = topRank;
         }
         if (levels[2] > topRank || levels[2] < 0) {
             Log::ErrorF(r.path(), ": bonusController.bonusLevels[2] ", levels[2], " is not a rank; using 0");
             levels[2] = 0;
         }
     }},
    {"queued ranks with a picture",
     [](JsonReader& r, M& c) {
         // Ranks queued by the scene become elements; one without a picture is no element.
         const int32_t topRank = static_cast<int32_t>(c.itemSprites.size()) - 1;
         for (auto [key, queue] : {std::pair{"elementsInMemory", &c.game.elementsInMemory},
                                   std::pair{"elementsSurpriseInMemory", &c.game.elementsSurpriseInMemory}}) {
             if (std::all_of(queue->begin(), queue->end(), [&](int32_t rank) { return rank >= 0 && rank <= topRank; }))
                 continue;
             Log::ErrorF(r.path(), ": gameController.", key, " holds a rank outside 0 to ", topRank, "; nothing is queued");
             queue->clear();
         }
     }},
    {"one chance per gift kind",
     [](JsonReader& r, M& c) {
         // The chance's index is the kind the roll places.
         if (c.game.surpriceProbability.size() == c.events.giftKinds.size()) return;
         const MainSceneConfig defaults;
         Log::ErrorF(r.path(), ": gameController.surpriceProbability has ", c.game.surpriceProbability.size(),
                     " chances for ", c.events.giftKinds.size(), " gift kinds (events.gift.kinds); using ",
                     defaults.game.surpriceProbability.size(), " kinds with their default chances");
         c.game.surpriceProbability = defaults.game.surpriceProbability;
         c.events.giftKinds = defaults.events.giftKinds;
     }},
    {"no gift level past the gift period's floor",
     [](JsonReader& r, M& c) {
         // Upgrade 3 takes 5 s off the gift period a level down to its floor; a level past the
         // floor would take the player's money for nothing.
         auto& maxima = c.upgrades.maxBonusLevels;
         const float giftSpan = c.game.maxTimerSurprise - c.game.minTimerSurprise;
         const auto giftTop = static_cast<int32_t>(std::ceil(giftSpan / EventSchedule::kSurprisePeriodStep - 1e-4f));
         if (maxima[3] <= giftTop) return;
         Log::ErrorF(r.path(), ": bonusController.maxBonusLevels[3] ", maxima[3], " goes past the gift period's floor (",
                     c.game.minTimerSurprise, " s) at level ", giftTop, "; using ", giftTop);
         maxima[3] = giftTop;
     }},
    {"a generation period above 0 at the top spawn-time level",
     [](JsonReader& r, M& c) {
         // The spawn time is upgrade 0; the period falls as the level grows, from eTimerMax
         // at level 0: halve the range down to the last level with a period left.
         auto& maxima = c.upgrades.maxBonusLevels;
         if (Generation::GenerationPeriod(c.balance, maxima[0]) > 0) return;
         int32_t low = 0, high = maxima[0];
         while (high - low > 1) {
             const int32_t mid = low + (high - low) / 2;
             (Generation::GenerationPeriod(c.balance, mid) > 0 ? low : high) = mid;
         }
         Log::ErrorF(r.path(), ": bonusController.maxBonusLevels[0] ", maxima[0],
                     " would bring the generation period to 0 or below; using ", low);
         maxima[0] = low;
     }},
};

// In the order of the scene's sections; every section's own checks come with it.
const Setting<M> kSceneRows[] = {
    Section<&M::camera, kCameraRows>("camera"),
    Section<&M::board, kBoardRows>("board"),
    Section<&M::upgrades, kUpgradeRows>("bonusController"),
    Section<&M::balance, kBalanceRows>("balance"),
    Field<&M::itemSprites>("itemSprites", AtLeastItems(1, "the game needs at least one element rank")),
    Items<&M::saveElementsList, kSavedPositionRows>("saveElementsList"),
    Section<&M::element, kElementRows>("element"),
    Section<&M::game, kGameRows, kGameRules>("gameController"),
    EventsSection(),
    Section<&M::offline, kOfflineRows>("offline"),
    ThiefSection(),
    BossFightSection(),
    TutorialSection(),
    Section<&M::language, kLanguageRows>("languageManager"),
    Field<&M::touchEffectSprite>("touchEffectSprite"),
    Field<&M::mergeEffectSprite>("mergeEffectSprite"),
};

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

MainSceneConfig ReadMainSceneConfig(const nlohmann::json& data, const std::string& fileName) {
    MainSceneConfig c;
    JsonReader root(&data, fileName);
    ReadSettings<MainSceneConfig>(root, kSceneRows, c, kSceneRules);
    return c;
}

std::vector<std::string> AuditMainSceneConfig(const MainSceneConfig& c) { return AuditSettings<MainSceneConfig>(kSceneRows, c); }

MainSceneConfig LoadMainSceneConfig() {
    return ReadMainSceneConfig(ReadOverriddenConfigFile("main_scene"), "main_scene.json");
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

void SetMainSceneOverrides(nlohmann::json patch) { SetOverrides("main_scene", std::move(patch)); }

const nlohmann::json& MainSceneOverrides() { return Overrides("main_scene"); }

}  // namespace mi

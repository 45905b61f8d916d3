/*
 * Builds the menu, upgrade, booster, collection, profile, help and money offer windows from their
 * JSON layouts and stores the nodes found by name in the fields of the game's controllers.
 * WireMenuWindows drives it: each BuildWindow call returns a BuiltWindow, which is asked for nodes
 * directly or handed to one of the Wire helpers. GameUI is the shared meeting point, since the
 * profile figures and the BonusController copy handles out of it, so the fields they copy must be
 * filled before this runs. The build order also sets the drawing order. The bonus and audio
 * targets may be null; their windows are still built, just not wired.
 */
#include <string>

#include "app/scene/InterfaceParts.h"
#include "app/scene/MainSceneParts.h"
#include "board/Board.h"
#include "platform/store/Preferences.h"
#include "ui/AudioController.h"
#include "ui/GameUI.h"
#include "ui/ProfileWindow.h"
#include "upgrades/BonusController.h"

namespace mi {
namespace {

// The default bonusLevels and maxBonusLevels of UpgradesConfig have five entries too, so a change
// in the number of upgrades touches both places and the nodes of upgrade_window.json.
constexpr int kUpgrades = 5;

// The device keeps the two volumes (how loud the player hears them, 0..1): a player who
// turned the music down finds it down. Earlier versions kept the mixer's decibels under
// other names; those are read once and turned into loudness.
constexpr const char* kMainVolumeKey = "loudnessMain";
constexpr const char* kMusicVolumeKey = "loudnessMusic";
// The decibel keys are only read in this file; new values go to the loudness keys.
constexpr const char* kMainDecibelsKey = "volumeMain";
constexpr const char* kMusicDecibelsKey = "volumeMusic";

// The loudness key wins over the decibel one: with 0.4 stored under loudnessMain and -20 under
// volumeMain the result is 0.4 and the decibels are not looked at. With neither key present the
// fallback is returned. Nothing is written back here.
float KeptVolume(const char* key, const char* decibelsKey, float fallback) {
    if (Preferences::Exists(key)) return Preferences::GetFloat(key, fallback);
    if (Preferences::Exists(decibelsKey)) {
        return AudioController::DecibelsToLoudness(Preferences::GetFloat(decibelsKey, 0));
    }
    return fallback;
}

void WireUpgrades(const BuiltWindow& w, BonusController& bonus) {
    bonus.bonusPriceTexts = w.Components<TextLabel>("bonusPriceTexts", kUpgrades);
    bonus.bonusLevelTexts = w.Components<TextLabel>("bonusLevelTexts", kUpgrades);
    bonus.popularityMultiplierText = w.Component<TextLabel>("popularityMultiplierText");
    bonus.bonusBtns = w.Components<Button>("bonusBtns", kUpgrades);
    bonus.bonusEffects = w.Components<ParticleEffect>("bonusEffects", kUpgrades);
    // The upgrade's index becomes part of the node name: an index of 2 would look up
    // "priceMark[2]" and "freeMark[2]". The marks in the layout must therefore follow the index if
    // the upgrades are reordered.
    const std::string spawnRank = std::to_string(BonusController::kSpawnRankUpgrade);
    bonus.spawnRankPriceMark = w.Object("priceMark[" + spawnRank + "]");
    bonus.spawnRankFreeMark = w.Object("freeMark[" + spawnRank + "]");
}

// The nodes of one booster in the booster window and its popup, and the fields they go to.
struct BoosterNodes {
    const char* indicator;  // nullptr: the magnet shows no time of its own
    const char* indicatorText;
    const char* button;
    const char* timerObject;
    const char* timerText;
    const char* advertising;
    const char* popup;
    // Pointers to members: each says which BonusController field receives the node named above, so
    // one loop can serve every booster.
    Ref<GameObject> BonusController::*indicatorField;
    Ref<TextLabel> BonusController::*indicatorTextField;
    Ref<Button> BonusController::*buttonField;
    Ref<GameObject> BonusController::*timerObjectField;
    Ref<TextLabel> BonusController::*timerTextField;
    Ref<GameObject> BonusController::*advertisingField;
    Ref<GameObject> BonusController::*popupField;
};

using B = BonusController;
// Rows are filled by position, in the order BoosterNodes declares its members. Two swapped names
// still compile, and so do two swapped fields of the same Ref type, and the wrong node would then
// land in a field without any complaint.
const BoosterNodes kBoosters[] = {
    {"rewardBonusDoubleMoney", "rewardBonusDoubleMoneyText", "btnMoneyBonus", "timerMoneyBonusObject",
     "timerMoneyBonusText", "advertisingMoney", "activateWindowMoney", &B::rewardBonusDoubleMoney,
     &B::rewardBonusDoubleMoneyText, &B::btnMoneyBonus, &B::timerMoneyBonusObject, &B::timerMoneyBonusText,
     &B::advertisingMoney, &B::activateWindowMoney},
    {"rewardBonusTripleReputation", "rewardBonusTripleReputationText", "btnReputationBonus",
     "timerReputationBonusObject", "timerReputationBonusText", "advertisingReputation", "activateWindowReputation",
     &B::rewardBonusTripleReputation, &B::rewardBonusTripleReputationText, &B::btnReputationBonus,
     &B::timerReputationBonusObject, &B::timerReputationBonusText, &B::advertisingReputation,
     &B::activateWindowReputation},
    {"rewardBonusMegaSpawn", "rewardBonusMegaSpawnText", "btnMaxSpawnBonus", "timerMaxSpawnBonusObject",
     "timerMaxSpawnBonusText", "advertisingMaxSpawn", "activateWindowMaxSpawn", &B::rewardBonusMegaSpawn,
     &B::rewardBonusMegaSpawnText, &B::btnMaxSpawnBonus, &B::timerMaxSpawnBonusObject, &B::timerMaxSpawnBonusText,
     &B::advertisingMaxSpawn, &B::activateWindowMaxSpawn},
    {nullptr, nullptr, "btnMagnetBonus", "timerMagnetBonusObject", "timerMagnetBonusText", "advertisingMagnet",
     "activateWindowMagnet", nullptr, nullptr, &B::btnMagnetBonus, &B::timerMagnetBonusObject,
     &B::timerMagnetBonusText, &B::advertisingMagnet, &B::activateWindowMagnet},
};

// Needs both windows built: the buttons and timers are looked up in the booster window, the popup
// in the other one.
void WireBoosters(const BuiltWindow& w, const BuiltWindow& popups, BonusController& b) {
    for (const BoosterNodes& n : kBoosters) {
        // One test guards both assignments, because a row without an indicator has null member
        // pointers as well, and writing through those would be undefined behaviour.
        if (n.indicator != nullptr) {
            b.*n.indicatorField = w.Object(n.indicator);
            b.*n.indicatorTextField = w.Component<TextLabel>(n.indicatorText);
        }
        b.*n.buttonField = w.Component<Button>(n.button);
        b.*n.timerObjectField = w.Object(n.timerObject);
        b.*n.timerTextField = w.Component<TextLabel>(n.timerText);
        b.*n.advertisingField = w.Object(n.advertising);
        b.*n.popupField = popups.Object(n.popup);
    }
}

void WireVolumes(const BuiltWindow& menu, AudioController& audio) {
    // Either slider may be null here, which is why each is tested before a listener is added to it
    // below.
    Slider* main = menu.Component<Slider>("MainVolume").Get();
    Slider* music = menu.Component<Slider>("MusicVolume").Get();
    SoundConfig volumes;
    // The current value of mainVolume, still SoundConfig's default, is passed as the fallback
    // before the result overwrites it.
    volumes.mainVolume = KeptVolume(kMainVolumeKey, kMainDecibelsKey, volumes.mainVolume);
    volumes.musicVolume = KeptVolume(kMusicVolumeKey, kMusicDecibelsKey, volumes.musicVolume);
    AttachVolumeSliders(audio, main, music, volumes);
    // The mixer starts where the sliders do.
    audio.VolumeMainChange();
    audio.VolumeMusicChange();
    // Saving is hooked up only after the starting values are applied, so applying them does not
    // store them through these listeners. A later change of the slider does.
    if (main != nullptr) main->onValueChanged.push_back([](float v) { Preferences::SetFloat(kMainVolumeKey, v); });
    if (music != nullptr) music->onValueChanged.push_back([](float v) { Preferences::SetFloat(kMusicVolumeKey, v); });
}

void WireProfile(const BuiltWindow& w, GameUI& ui) {
    ui.profileWindow = w.Object("profileWindow");
    GameObject* root = w.root();
    // Without a root there is nothing to carry the ProfileWindow component, so ui.profileFigures
    // stays as it was.
    if (root == nullptr) return;
    auto* figures = root->AddComponent<ProfileWindow>();
    figures->timePlayedText = w.Component<TextLabel>("timePlayedText");
    figures->mergesText = w.Component<TextLabel>("mergesText");
    figures->highestRankText = w.Component<TextLabel>("highestRankText");
    figures->highestRankIcon = w.Component<Image>("highestRankIcon");
    figures->moneyEarnedText = w.Component<TextLabel>("moneyEarnedText");
    figures->ticksPaidText = w.Component<TextLabel>("ticksPaidText");
    figures->boostersUsedText = w.Component<TextLabel>("boostersUsedText");
    figures->popularityText = w.Component<TextLabel>("popularityText");
    // Copied from GameUI at this moment; a button assigned to it later would not reach the
    // figures.
    figures->buttonProfile = ui.buttonProfile;
    figures->buttonCloseProfile = ui.buttonCloseProfile;
    ui.profileFigures = Ref<ProfileWindow>(figures);
}

}  // namespace

void WireMenuWindows(Runtime& rt, Transform* canvas, const UiStyle& style, const UiOperations& ops,
                     const MainSceneConfig& config, const InterfaceTargets& t) {
    GameUI& ui = t.gameUI;
    // Built in drawing order: the menu and the help open over the other windows, the
    // boosters' notes over everything.
    const BuiltWindow upgrades = BuildWindow(rt, "upgrade_window.json", canvas, style, ops);
    ui.bonusWindow = upgrades.Object("bonusWindow");
    if (t.bonus != nullptr) WireUpgrades(upgrades, *t.bonus);

    const BuiltWindow boosters = BuildWindow(rt, "booster_window.json", canvas, style, ops);
    ui.bonusTimeWindow = boosters.Object("bonusTimeWindow");

    // The grid holds a cell per rank.
    const BuiltWindow collection = BuildWindow(rt, "collection_window.json", canvas, style, ops,
                                               {{"ranks", config.itemSprites.size()}});
    ui.collectionWindow = collection.Object("collectionWindow");

    // The temporary window lives until the end of this full expression, so the reference
    // WireProfile takes stays valid throughout the call.
    WireProfile(BuildWindow(rt, "profile_window.json", canvas, style, ops), ui);

    const BuiltWindow info = BuildWindow(rt, "upgrade_info.json", canvas, style, ops);
    ui.upgradeInfoWindow = info.Object("upgradeInfoWindow");

    const BuiltWindow menu = BuildWindow(rt, "menu_window.json", canvas, style, ops);
    ui.menuWindow = menu.Object("menuWindow");
    if (t.audio != nullptr) WireVolumes(menu, *t.audio);

    // Opening a window from the bottom bar hides all of these. The menu and the help open
    // on top of a window without hiding it, but a window opened from the bar while they
    // show must not stay hidden under them.
    ui.windows = {ui.bonusWindow, ui.bonusTimeWindow, ui.collectionWindow, ui.profileWindow,
                  ui.upgradeInfoWindow, ui.menuWindow};

    // Built after the ui.windows list is filled and not added to it, so opening a window from the
    // bar does not hide these popups through that list.
    const BuiltWindow popups = BuildWindow(rt, "booster_popups.json", canvas, style, ops);
    if (BonusController* bonus = t.bonus) {
        // Boosters are wired here and not beside their own window because the popups exist only
        // now.
        WireBoosters(boosters, popups, *bonus);
        bonus->freeMoneyBonus = boosters.Object("freeMoneyBonus");
        bonus->gameUI = Ref<GameUI>(&ui);
        // This handle and the magnet's are copies of what GameUI holds now, so they must be set
        // there beforehand.
        bonus->bonusTimeAttantion = ui.bonusTimeAttantion;
        bonus->magnetUI = ui.magnetUI;
    }

    // The offer is left out of ui.windows too; its visibility is not tied to the bar's windows by
    // that list.
    const BuiltWindow offer = BuildWindow(rt, "money_offer.json", canvas, style, ops);
    ui.moneyOffer = offer.Object("moneyOffer");
    ui.moneyText = offer.Component<TextLabel>("moneyText");
}

}  // namespace mi

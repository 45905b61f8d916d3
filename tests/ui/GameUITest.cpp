// The window manager in the real scene: which windows a button opens and hides, what the
// tutorial switches, the money-gained offer, and that an open window keeps the board
// behind it out of reach while the bottom bar stays usable.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "board/ElementController.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Image.h"
#include "platform/render/Slider.h"
#include "platform/store/Preferences.h"
#include "ui/AudioController.h"
#include "platform/render/Button.h"
#include "ui/GameUI.h"
#include "ui/ProfileWindow.h"
#include "upgrades/BonusController.h"

namespace mi {
namespace {

// Clicks buttons of the live scene by the operation bound to them, steps a frame and reads back
// which windows are active. Some GameUI methods are called directly instead, such as the switches
// that hide or lock the bottom bar. Opening a window touches more than the window, so the tests
// also follow the event log, the busy flag, the attention marker, the clock scale and whether a
// drag still reaches the board.
class GameUITest : public test::BoardScene {
protected:
    GameUI& ui() { return *GameUI::Instance(); }

    // What a player's tap on the button bound to `op` does, through the button itself.
    void Press(const std::string& op) {
        // Null for a button that is hidden or locked, so a press cannot reach what a player could
        // not tap. The assertion leaves this helper only.
        Button* b = Button::FindClickable(op);
        ASSERT_NE(b, nullptr) << "no shown button for " << op;
        b->Click();
        Step(1);
    }
    // An unset reference counts as not shown, and so does an active object under a hidden parent.
    static bool Shown(const Ref<GameObject>& obj) { return obj && obj->activeInHierarchy(); }
};

TEST_F(GameUITest, EachMenuWindowOpensAloneAndClosesWithItsOwnControl) {
    const struct {
        const char* open;
        const char* close;
        Ref<GameObject> GameUI::*window;
    } windows[] = {
        {"GameUI.OpenBonusWindow", "GameUI.CloseBonusWindow", &GameUI::bonusWindow},
        {"GameUI.OpenTimeBonusWindow", "GameUI.CloseTimeBonusWindow", &GameUI::bonusTimeWindow},
        {"GameUI.OpenCollectionWindow", "GameUI.CloseCollectionWindow", &GameUI::collectionWindow},
        {"GameUI.OpenProfileWindow", "GameUI.CloseProfileWindow", &GameUI::profileWindow},
    };
    for (const auto& w : windows) {
        Press(w.open);
        // Four openings with four looks each: only the row just opened may be shown, told apart by
        // its address in the table.
        for (const auto& other : windows) {
            EXPECT_EQ(Shown(ui().*other.window), &other == &w) << "after " << w.open << ": " << other.open;
        }
    }
    for (const auto& w : windows) {
        Press(w.open);
        Press(w.close);
        EXPECT_FALSE(Shown(ui().*w.window)) << w.close;
    }
    // Eight openings give six entries: the profile window reports nothing, and neither does
    // closing.
    const std::vector<std::string> expected = {
        "[УИ] Открыт раздел меню: Прокачка",   "[УИ] Открыт раздел меню: Усилители",
        "[УИ] Открыт раздел меню: Коллекции",  "[УИ] Открыт раздел меню: Прокачка",
        "[УИ] Открыт раздел меню: Усилители",  "[УИ] Открыт раздел меню: Коллекции",
    };
    EXPECT_EQ(Analytics::Events(), expected);
}

// The help and the menu leave the bonus window open beneath them, while opening the boosters hides
// all three.
TEST_F(GameUITest, TheMenuAndTheHelpOpenOnTopAndABottomBarWindowClosesThem) {
    Press("GameUI.OpenBonusWindow");
    Press("GameUI.OpenWindowInfo");
    EXPECT_TRUE(Shown(ui().bonusWindow));
    EXPECT_TRUE(Shown(ui().upgradeInfoWindow));
    EXPECT_EQ(Analytics::Events().back(), "[УИ] Открыто окно: Подсказка");
    Press("GameUI.OpenMenu");
    EXPECT_TRUE(Shown(ui().bonusWindow));
    EXPECT_TRUE(Shown(ui().menuWindow));
    // The boosters opened from the bar are not left hidden under the menu or the help.
    Press("GameUI.OpenTimeBonusWindow");
    EXPECT_TRUE(Shown(ui().bonusTimeWindow));
    EXPECT_FALSE(Shown(ui().menuWindow));
    EXPECT_FALSE(Shown(ui().upgradeInfoWindow));
    EXPECT_FALSE(Shown(ui().bonusWindow));
}

TEST_F(GameUITest, TheProfileButtonBecomesItsCloseButtonAndComesBackWhenAnotherWindowOpens) {
    Press("GameUI.OpenProfileWindow");
    EXPECT_FALSE(Shown(ui().buttonProfile));
    EXPECT_TRUE(Shown(ui().buttonCloseProfile));
    // The profile is left here without its close button, yet the pair has to swap back, or the way
    // into the profile would be gone.
    Press("GameUI.OpenCollectionWindow");
    EXPECT_FALSE(Shown(ui().profileWindow));
    EXPECT_TRUE(Shown(ui().buttonProfile));
    EXPECT_FALSE(Shown(ui().buttonCloseProfile));
}

// The bottom bar's profile slot says Close only while the profile is the window the player
// sees; the settings opened over it make it the profile button again until they close.
TEST_F(GameUITest, TheProfileSlotSaysCloseOnlyWhileTheProfileIsOnTop) {
    auto slotCloses = [&] {
        EXPECT_NE(Shown(ui().buttonProfile), Shown(ui().buttonCloseProfile)) << "the slot shows one button";
        return Shown(ui().buttonCloseProfile);
    };
    Press("GameUI.OpenProfileWindow");
    EXPECT_TRUE(slotCloses());
    Press("GameUI.OpenMenu");
    EXPECT_TRUE(Shown(ui().menuWindow));
    EXPECT_FALSE(slotCloses()) << "Close on the bar while the settings cover the profile";
    Press("GameUI.CloseMenu");
    EXPECT_TRUE(Shown(ui().profileWindow));
    EXPECT_TRUE(slotCloses());

    // Close on the bar closes whatever of the two shows.
    Press("GameUI.OpenMenu");
    ui().CloseProfileWindow();
    Step(1);
    EXPECT_FALSE(Shown(ui().menuWindow));
    EXPECT_FALSE(Shown(ui().profileWindow));
    EXPECT_FALSE(slotCloses());

    // The profile button under the settings brings the profile back on top.
    Press("GameUI.OpenProfileWindow");
    Press("GameUI.OpenMenu");
    Press("GameUI.OpenProfileWindow");
    EXPECT_FALSE(Shown(ui().menuWindow));
    EXPECT_TRUE(Shown(ui().profileWindow));
    EXPECT_TRUE(slotCloses());
}

// Escape (a phone's back button) closes the window on top, one at a time; over the bare
// board it opens the settings.
TEST_F(GameUITest, TheBackKeyClosesTheWindowOnTopAndOverTheBoardOpensTheSettings) {
    auto back = [&] {
        Input::BeginFrame();
        Input::PressBack();
        Step(1);
        Input::BeginFrame();
    };
    back();
    EXPECT_TRUE(Shown(ui().menuWindow)) << "the back key over the board opens the settings";
    back();
    EXPECT_FALSE(Shown(ui().menuWindow));

    // The shop's help over the shop: the help goes first, then the shop.
    Press("GameUI.OpenBonusWindow");
    Press("GameUI.OpenWindowInfo");
    back();
    EXPECT_FALSE(Shown(ui().upgradeInfoWindow));
    EXPECT_TRUE(Shown(ui().bonusWindow));
    back();
    EXPECT_FALSE(Shown(ui().bonusWindow));
    EXPECT_FALSE(Shown(ui().menuWindow)) << "one press, one window";

    // Each bottom-bar window, and the settings over the profile.
    for (const char* open : {"GameUI.OpenTimeBonusWindow", "GameUI.OpenCollectionWindow", "GameUI.OpenProfileWindow"}) {
        SCOPED_TRACE(open);
        Press(open);
        back();
        for (const Ref<GameObject>& w : ui().windows) EXPECT_FALSE(Shown(w)) << w->name;
    }
    EXPECT_TRUE(Shown(ui().buttonProfile));
    Press("GameUI.OpenProfileWindow");
    Press("GameUI.OpenMenu");
    back();
    EXPECT_TRUE(Shown(ui().profileWindow));
    EXPECT_FALSE(Shown(ui().menuWindow));
    back();
    EXPECT_FALSE(Shown(ui().profileWindow));

    // A booster's note over the boosters: its OK first.
    Press("GameUI.OpenTimeBonusWindow");
    ui().bonusController->activateWindowMoney->SetActive(true);
    back();
    EXPECT_FALSE(ui().bonusController->activateWindowMoney->activeSelf());
    EXPECT_TRUE(Shown(ui().bonusTimeWindow));
}

// The volumes are kept on the device as the player set them; a volume an earlier version
// kept in decibels comes back as the loudness it had.
TEST_F(GameUITest, TheVolumesAreKeptAndOldDecibelVolumesComeBackAsLoudAsTheyWere) {
    auto music = [] { return FindObjectOfType<AudioController>()->MusicVolume.Get(); };
    auto decibels = [] {
        float v = 1;
        FindObjectOfType<AudioController>()->audMusic.audioMixer->GetFloat("Music", v);
        return v;
    };
    ASSERT_NE(music(), nullptr);
    EXPECT_EQ(music()->value(), 1.0f) << "a first launch plays at full volume";

    Preferences::SetFloat("volumeMusic", -10);  // what an earlier version kept
    Restart();
    EXPECT_NEAR(music()->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(decibels(), -10.0f, 1e-3f);

    music()->SetValue(0.3f);
    Restart();
    EXPECT_NEAR(music()->value(), 0.3f, 1e-6f) << "the player's own setting wins over the old one";
    EXPECT_NEAR(decibels(), AudioController::LoudnessToDecibels(0.3f), 1e-4f);
}

// A player tells the shop's upgrades and the boosters apart by their pictures: each has its
// own, but for the popularity upgrade and the triple-popularity booster, which raise one
// figure. "Lucky spawn" once wore the picture of "Fast spawn".
TEST_F(GameUITest, EveryUpgradeAndBoosterHasAPictureOfItsOwn) {
    std::function<GameObject*(GameObject*, const std::string&)> find = [&](GameObject* at, const std::string& name) {
        if (at == nullptr || at->name == name) return at;
        for (Transform* child : at->transform()->children()) {
            if (GameObject* found = find(child->gameObject(), name)) return found;
        }
        return static_cast<GameObject*>(nullptr);
    };
    std::map<std::string, std::string> owner;  // picture -> who wears it
    const std::set<std::pair<std::string, std::string>> sameFigure = {{"upgradeRow[1]", "boosterCard[1]"}};
    auto check = [&](const Ref<GameObject>& window, const std::string& row) {
        GameObject* r = find(window.Get(), row);
        ASSERT_NE(r, nullptr) << row;
        GameObject* icon = find(r, "icon");
        ASSERT_NE(icon, nullptr) << row;
        const std::string key = icon->GetComponent<Image>()->sprite().key;
        EXPECT_FALSE(key.empty()) << row;
        auto [it, fresh] = owner.emplace(key, row);
        if (!fresh) EXPECT_TRUE(sameFigure.count({it->second, row})) << row << " wears " << key << " like " << it->second;
    };
    for (int i = 0; i < 5; ++i) check(ui().bonusWindow, "upgradeRow[" + std::to_string(i) + "]");
    for (int i = 0; i < 4; ++i) check(ui().bonusTimeWindow, "boosterCard[" + std::to_string(i) + "]");
}

// What the popularity multiplier makes of all income now is on the popularity card of the
// shop and in the profile, and follows a purchase and the triple-popularity booster.
TEST_F(GameUITest, TheShopAndTheProfileShowThePopularityMultiplierInEffect) {
    BonusController& bonus = *BonusController::Instance();
    TextLabel* card = bonus.popularityMultiplierText.Get();
    ASSERT_NE(card, nullptr) << "the popularity card has no multiplier label";
    EXPECT_EQ(card->text(), "Income \u00d71");
    wallet().moneyScores = EndlessFloat(1e9f);
    Press("GameUI.OpenBonusWindow");
    Step(1);
    Button* buy = Button::FindClickable("BonusController.BonusReputation", BonusController::kReputationUpgrade);
    ASSERT_NE(buy, nullptr);
    buy->Click();
    Step(1);
    EXPECT_EQ(card->text(), "Income \u00d71.2");
    bonus.ReputationBonus();
    EXPECT_EQ(card->text(), "Income \u00d73.6");
    Press("GameUI.CloseBonusWindow");
    Press("GameUI.OpenProfileWindow");
    TextLabel* profile = ui().profileFigures->popularityText.Get();
    ASSERT_NE(profile, nullptr) << "the profile has no multiplier row";
    EXPECT_EQ(profile->text(), "\u00d73.6");
    bonus.DeactivateBonusReputation();
    Step(1);
    EXPECT_EQ(card->text(), "Income \u00d71.2");
    EXPECT_EQ(profile->text(), "\u00d71.2") << "the open profile follows the booster's end";
}

TEST_F(GameUITest, AfterTheTutorialTheShopHoldsBackTutorialStepsOnlyInTheRunItEnded) {
    tutorial().tutorialStep = 18;
    Press("GameUI.OpenBonusWindow");
    EXPECT_TRUE(tutorial().isBusy);
    Press("GameUI.CloseBonusWindow");
    EXPECT_FALSE(tutorial().isBusy);
    Restart();
    ASSERT_EQ(tutorial().tutorialStep, 0);
    Press("GameUI.OpenBonusWindow");
    EXPECT_FALSE(tutorial().isBusy);
}

TEST_F(GameUITest, TheSecondWayIntoTheBoostersDoesNothingDuringTheTutorialAndLeavesTheMarker) {
    ui().bonusTimeAttantion->SetActive(true);
    board().flags.isTutorial = true;
    ui().OpenTimeBonusesUpPanel();
    EXPECT_FALSE(Shown(ui().bonusTimeWindow));
    board().flags.isTutorial = false;
    ui().OpenTimeBonusesUpPanel();
    EXPECT_TRUE(Shown(ui().bonusTimeWindow));
    EXPECT_TRUE(Shown(ui().bonusTimeAttantion));
    Press("GameUI.OpenTimeBonusWindow");
    EXPECT_FALSE(Shown(ui().bonusTimeAttantion));
}

TEST_F(GameUITest, TutorialSwitchesShowHideAndLockTheBottomBar) {
    // The argument is the state wanted: false switches the button off, true switches it on.
    ui().DeactivateActivateUpgradeButton(false);
    ui().DeactivateActivateBonusButton(false);
    EXPECT_EQ(Button::FindClickable("GameUI.OpenBonusWindow"), nullptr);
    EXPECT_EQ(Button::FindClickable("GameUI.OpenTimeBonusWindow"), nullptr);
    ui().DeactivateActivateTapButton(false);
    EXPECT_TRUE(ui().tapButton->gameObject()->activeInHierarchy());  // seen, but not tappable
    EXPECT_EQ(Button::FindClickable("GameController.SpawnElementTimeReduction"), nullptr);
    ui().DeactivateActivateAllButtons(false);
    for (const Ref<GameObject>& b : ui().mainButtons) EXPECT_FALSE(Shown(b));
    ui().DeactivateActivateAllButtons(true);
    ui().DeactivateActivateUpgradeButton(true);
    ui().DeactivateActivateBonusButton(true);
    ui().DeactivateActivateTapButton(true);
    EXPECT_NE(Button::FindClickable("GameUI.OpenBonusWindow"), nullptr);
    EXPECT_NE(Button::FindClickable("GameController.SpawnElementTimeReduction"), nullptr);
}

TEST_F(GameUITest, TheMoneyOfferShowsTheAmountAndClosesByItselfEvenWhileTheGameIsPaused) {
    ui().OpenMoneyScores(EndlessFloat::Raw(1.5f, 3));
    Step(1);
    ASSERT_TRUE(Shown(ui().moneyOffer));
    EXPECT_EQ(ui().moneyText->text(), "+1.5 K");
    ui().PrevOpen();
    EXPECT_EQ(Time::timeScale, 0);
    // The offer lasts about two seconds by a clock that ignores the time scale: 1.9 s leaves it up
    // and 0.2 s more closes it, though the scale is 0.
    StepSeconds(1.9);
    EXPECT_TRUE(Shown(ui().moneyOffer));
    StepSeconds(0.2);
    EXPECT_FALSE(Shown(ui().moneyOffer));
    ui().PrevClose();
    EXPECT_EQ(Time::timeScale, 1);

    // Opened afresh after its timed close, this one goes by a tap before its two seconds are over.
    ui().OpenMoneyScores(EndlessFloat::Raw(2, 0));
    Step(1);
    Press("GameUI.CloseMoneyScores");  // a tap on the offer
    EXPECT_FALSE(Shown(ui().moneyOffer));
}

TEST_F(GameUITest, AnOpenWindowKeepsTheBoardBehindItOutOfReach) {
    Place(5, 0);
    Place(6, 0);
    Press("GameUI.OpenBonusWindow");
    // With the window open the drag must change nothing. The same drag after closing merges the
    // two elements of type 0 into one of type 1 on cell 6 and empties cell 5.
    Drag(5, 6);
    EXPECT_NE(ElementAt(5), nullptr);
    EXPECT_EQ(ElementAt(6)->currentTypeElement, 0);
    Press("GameUI.CloseBonusWindow");
    Drag(5, 6);
    EXPECT_EQ(ElementAt(5), nullptr);
    ASSERT_NE(ElementAt(6), nullptr);
    EXPECT_EQ(ElementAt(6)->currentTypeElement, 1);
}

TEST_F(GameUITest, ABoosterThatStartsIsAnnouncedUntilThePlayerTapsOk) {
    BonusController& bonus = *BonusController::Instance();
    bonus.MoneyBonus();
    Step(1);
    ASSERT_TRUE(Shown(bonus.activateWindowMoney));
    // Hides the announcement alone: the bonus it told of keeps running, so isMoneyBonus stays set.
    Press("Hide.activateWindowMoney");
    EXPECT_FALSE(Shown(bonus.activateWindowMoney));
    EXPECT_TRUE(bonus.isMoneyBonus);
}

}  // namespace
}  // namespace mi

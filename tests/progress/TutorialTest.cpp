// The first game's tutorial in the real scene, from a first launch: the start, the first
// merge and the continue controls, the stages that wait for a rank, the skip, a restart in
// the middle, and the step held back while the player is in the shop.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "board/ElementController.h"
#include "events/BossFight.h"
#include "events/SpecialElement.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Screen.h"
#include "platform/render/UiLayout.h"
#include "progress/CollectionController.h"
#include "ui/BossWindows.h"
#include "ui/GameUI.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

class Tutorial : public BoardScene {
protected:
    // A first launch: nothing saved.
    json InitialSave() const override { return json::object(); }

    GameUI& ui() { return *GameUI::Instance(); }
    CollectionController& collection() { return *CollectionController::Instance(); }
    static bool Shown(const Ref<GameObject>& obj) { return obj && obj->activeInHierarchy(); }
    bool Pressable(const std::string& op) { return Button::FindClickable(op) != nullptr; }
    void Press(const std::string& op) {
        Button* b = Button::FindClickable(op);
        ASSERT_NE(b, nullptr) << "nothing to press for " << op << " at step " << tutorial().tutorialStep;
        b->Click();
        Step(1);
    }
    // A window's continue control, once it takes clicks (a moment after the window appears).
    void Continue() {
        StepSeconds(kContinueArmDelay);
        Press("GameController.ActivateTutorialStep");
    }
    static constexpr double kContinueArmDelay = 0.35;
    // The instruction windows, by number less one.
    static constexpr Ref<GameObject> TutorialController::*kCards[] = {
        &TutorialController::windowTutorialStep1,  &TutorialController::windowTutorialStep2,
        &TutorialController::windowTutorialStep3,  &TutorialController::windowTutorialStep4,
        &TutorialController::windowTutorialStep5,  &TutorialController::windowTutorialStep6,
        &TutorialController::windowTutorialStep7,  &TutorialController::windowTutorialStep8,
        &TutorialController::windowTutorialStep9,  &TutorialController::windowTutorialStep10,
        &TutorialController::windowTutorialStep11, &TutorialController::windowTutorialStep12,
        &TutorialController::windowTutorialStep13, &TutorialController::windowTutorialStep14,
    };
    // The instruction windows that show, by number.
    std::vector<int> WindowsShown() {
        std::vector<int> shown;
        for (size_t i = 0; i < std::size(kCards); ++i) {
            if (Shown(tutorial().*kCards[i])) shown.push_back(static_cast<int>(i) + 1);
        }
        return shown;
    }
    bool Veiled() { return Shown(tutorial().mainBlackBackGround); }
    bool GenerationFrozen() {
        return generation().isStopGenerate && generation().especialTimer == generation().especialTimerMax &&
               spawnBar().elementSpawnBar->fillAmount() == 1.0f;
    }
    // The first merge and its window closed: the tutorial at its continue controls.
    void FirstMerge() {
        Drag(4, 7);
        StepSeconds(0.2);
        Press("CollectionController.CloseNewElementWindow");
    }
    // Through windows 2 to 5: free merging up to the fourth rank.
    void ToFreeMerging() {
        FirstMerge();
        for (int i = 0; i < 4; ++i) Continue();
    }
    // On to the gift's contents window, which claims it (step 9 due).
    void ToTheGiftsContents() {
        ToFreeMerging();
        for (int rank = 1; rank <= 2; ++rank) {
            Place(0, rank);
            Drag(0, 7);
            StepSeconds(0.2);
            Press("CollectionController.CloseNewElementWindow");
        }
        Continue();
        ASSERT_EQ(WindowsShown(), std::vector<int>{7});
        const GameObject* gift = schedule().instantiateSpecialElement.Get();
        ASSERT_NE(gift, nullptr);
        Tap(PositionPoint(gift->GetComponent<SpecialElement>()->placeNumber));
        Press("GameUI.CloseSurpriseWindow");
        ASSERT_TRUE(Shown(ui().takeSurpriseWindow));
    }
    std::vector<std::string> SavedKeys() {
        std::vector<std::string> keys;
        for (const auto& [key, value] : SavedFile().items()) keys.push_back(key);
        return keys;
    }
};

TEST_F(Tutorial, AFirstStartShowsTheFirstWindowOverTwoCoinsWithTheBottomBarDimmedAndGenerationFrozen) {
    EXPECT_TRUE(board().flags.isTutorial);
    EXPECT_EQ(tutorial().tutorialStep, 2);
    EXPECT_EQ(WindowsShown(), std::vector<int>{1});
    EXPECT_TRUE(Veiled());
    ASSERT_NE(ElementAt(4), nullptr);
    ASSERT_NE(ElementAt(7), nullptr);
    EXPECT_EQ(ElementAt(4)->currentTypeElement, 0);
    EXPECT_EQ(ElementAt(7)->currentTypeElement, 0);
    EXPECT_EQ(board().stackElements.size(), 2u);
    EXPECT_FLOAT_EQ(ui().bottomPanel->alpha(), 0.3f);
    EXPECT_FALSE(ui().bottomPanel->interactable());
    for (const char* op : {"GameUI.OpenBonusWindow", "GameUI.OpenTimeBonusWindow", "GameUI.OpenCollectionWindow",
                           "GameUI.OpenProfileWindow", "GameUI.OpenMenu", "GameController.SpawnElementTimeReduction"}) {
        EXPECT_FALSE(Pressable(op)) << op;
    }
    EXPECT_TRUE(GenerationFrozen());
    StepSeconds(60);
    EXPECT_EQ(board().stackElements.size(), 2u) << "no element arrives while the first window shows";
    EXPECT_EQ(Analytics::Events(), std::vector<std::string>{});
}

TEST_F(Tutorial, TheFirstMergeAndTheContinueControlsLeadToFreeMerging) {
    Drag(4, 7);
    // The second rank's new-element window takes the first window's place.
    StepSeconds(0.2);
    ASSERT_TRUE(collection().IsNewElementWindowShown());
    EXPECT_EQ(WindowsShown(), std::vector<int>{});
    EXPECT_EQ(tutorial().tutorialStep, 2);
    Press("CollectionController.CloseNewElementWindow");
    EXPECT_EQ(tutorial().tutorialStep, 3);
    EXPECT_EQ(WindowsShown(), std::vector<int>{2});
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(Veiled());

    // Windows 2 to 5 each go on with their control; the clock runs again from window 3.
    for (int window = 2; window <= 4; ++window) {
        Continue();
        EXPECT_EQ(WindowsShown(), std::vector<int>{window + 1});
        EXPECT_EQ(Time::timeScale, 1);
        EXPECT_TRUE(Veiled());
        EXPECT_TRUE(GenerationFrozen());
    }
    EXPECT_FALSE(Pressable("GameController.SpawnElementTimeReduction"));
    Continue();
    EXPECT_EQ(tutorial().tutorialStep, 7);
    EXPECT_EQ(WindowsShown(), std::vector<int>{});
    EXPECT_FALSE(Veiled());
    EXPECT_FALSE(generation().isStopGenerate);
    EXPECT_TRUE(Pressable("GameController.SpawnElementTimeReduction"));
    // The bottom bar stays dimmed and locked until the tutorial has shown its buttons.
    EXPECT_FALSE(Pressable("GameUI.OpenBonusWindow"));
    StepSeconds(generation().especialTimerMax + 0.1);
    EXPECT_EQ(board().stackElements.size(), 2u) << "generation runs again";

    EXPECT_EQ(Analytics::Events(),
              (std::vector<std::string>{"Получен элемент номер 1", "[ПС] Первая сессия: шаг 1 - Соединил элементы"}));
    // Nothing of the game is saved while the tutorial runs; the discovery waits in memory.
    EXPECT_EQ(SavedFile().value("isTutorial", false), true);
    EXPECT_FALSE(SavedFile().contains("collection"));
    EXPECT_FALSE(SavedFile().contains("elementPositions"));
    EXPECT_FALSE(SavedFile().contains("moneyScores"));
    EXPECT_TRUE(collection().IsOpen(1));
}

TEST_F(Tutorial, AContinueControlTakesNoClickForAMomentAfterItsWindowAppears) {
    const std::string next = "GameController.ActivateTutorialStep";
    FirstMerge();
    // Each window's control sits where the last one's did: a quick double click would
    // otherwise go on twice, the window between unread.
    for (int window = 2; window <= 5; ++window) {
        ASSERT_EQ(WindowsShown(), std::vector<int>{window});
        EXPECT_FALSE(Pressable(next)) << window;
        StepSeconds(0.25);
        EXPECT_FALSE(Pressable(next)) << window;
        StepSeconds(0.1);
        ASSERT_TRUE(Pressable(next)) << window;
        Button::FindClickable(next)->Click();
        if (window < 5) EXPECT_FALSE(Pressable(next)) << "the second click on the window after " << window;
    }
    EXPECT_EQ(tutorial().tutorialStep, 7);
}

TEST_F(Tutorial, TheGiftsWindowsClosedWithoutAClaimStillMoveTheTutorialOn) {
    ToTheGiftsContents();
    // The way out is hidden in the tutorial; the windows may still close another way.
    EXPECT_FALSE(Shown(ui().takeSurpriseLeave));
    ui().CloseTakeSurpriseWindow();
    Step(1);
    EXPECT_EQ(tutorial().tutorialStep, 10);
    EXPECT_EQ(WindowsShown(), std::vector<int>{});
    EXPECT_FALSE(Veiled());
    EXPECT_FALSE(generation().isStopGenerate);
    EXPECT_TRUE(tutorial().isFreeTutorialGame);
    StepSeconds(tutorial().freeTutorialGameTime + 0.1);
    EXPECT_EQ(WindowsShown(), std::vector<int>{8});
}

TEST_F(Tutorial, NoCardLiesOverAButtonOfTheWindowsThatAskThePlayerToPress) {
    BonusController& bonus = *BonusController::Instance();
    GameObject* popup = bonus.activateWindowMoney.Get();
    ASSERT_NE(popup, nullptr);
    const struct {
        const char* window;
        std::function<void(bool)> show;
        std::vector<std::string> buttons;
    } windows[] = {
        {"thief attack",
         [this](bool on) {
             if (on) bossFight().BossAttack();
             bossWindows().bossAttackWindow->SetActive(on);
         },
         {"GameController.OpenBossWindow"}},
        {"booster note", [popup](bool on) { popup->SetActive(on); }, {"Hide.activateWindowMoney"}},
        {"money offered on return",
         [this](bool on) {
             if (on) ui().OpenMoneyOfflineScores(EndlessFloat(100.0f));
             if (!on) ui().CloseMoneyOfflineScores();
         },
         {"GameUI.AddMoneyOffline", "GameUI.RewardButtonMultiplicationMoney"}},
    };
    Runtime& rt = *Runtime::Current();
    for (int card = 1; card <= 14; ++card) {
        for (int other = 1; other <= 14; ++other) (tutorial().*kCards[other - 1])->SetActive(other == card);
        for (const auto& w : windows) {
            w.show(true);
            Step(1);
            for (const std::string& op : w.buttons) {
                Button* button = Button::FindClickable(op);
                ASSERT_NE(button, nullptr) << w.window << ": " << op;
                const Vec2 centre = ui::ScreenRect(button->gameObject(), Screen::size()).center();
                EXPECT_EQ(ui::ButtonFor(ui::RaycastAt(rt, centre, Screen::size())), button)
                    << op << " of the " << w.window << " under card " << card;
            }
            w.show(false);
        }
    }
}

TEST_F(Tutorial, OnlyTheFourthRankEndsTheFreeMerging) {
    ToFreeMerging();
    ASSERT_EQ(tutorial().tutorialStep, 7);
    // Rank 2 is announced, and its window closes with the tutorial where it was.
    Place(0, 1);
    Drag(0, 7);
    StepSeconds(0.2);
    ASSERT_TRUE(collection().IsNewElementWindowShown());
    Press("CollectionController.CloseNewElementWindow");
    EXPECT_EQ(tutorial().tutorialStep, 7);
    EXPECT_FALSE(collection().isTutorialSurprise);
    EXPECT_EQ(WindowsShown(), std::vector<int>{});
}

TEST_F(Tutorial, TheGiftWaitsForAFreePositionAndTakesTheFirstOne) {
    ToFreeMerging();
    // Every position a tutorial gift may take (all but the last 8) is full.
    const int allowed = static_cast<int>(board().elementsPositions.size()) - 8;
    for (int pos = 0; pos < allowed; ++pos) {
        if (pos != 7) Place(pos, 5 + pos);
    }
    Place(12, 2);
    Place(13, 2);
    Drag(12, 13);
    StepSeconds(0.2);
    Press("CollectionController.CloseNewElementWindow");
    StepSeconds(1);
    EXPECT_EQ(tutorial().tutorialStep, 7);
    EXPECT_TRUE(tutorial().IsWaitingForTutorialGift());
    EXPECT_EQ(WindowsShown(), std::vector<int>{});
    EXPECT_FALSE(schedule().instantiateSpecialElement);
    for (int pos = 0; pos < allowed; ++pos) {
        EXPECT_NE(board().elementsPositions[static_cast<size_t>(pos)].typeElement, -1) << "no gift yet at " << pos;
    }

    // Two equal elements merged out of the way: position 5 is free, and the gift takes it at
    // once, stopping the clock, while the new rank's effect is still on.
    Place(5, 9);
    Place(6, 9);
    Drag(5, 6);
    Step(1);
    EXPECT_FALSE(tutorial().IsWaitingForTutorialGift());
    EXPECT_EQ(Time::timeScale, 0);
    // The new rank is announced all the same, over the gift's window, and closes.
    StepSeconds(0.2);
    ASSERT_TRUE(collection().IsNewElementWindowShown());
    Press("CollectionController.CloseNewElementWindow");
    EXPECT_EQ(tutorial().tutorialStep, 8);
    EXPECT_EQ(WindowsShown(), std::vector<int>{6});
    ASSERT_TRUE(schedule().instantiateSpecialElement);
    const ElementProperty& five = board().elementsPositions[5];
    EXPECT_TRUE(five.isLock);
    EXPECT_EQ(five.typeElement, -1);
    EXPECT_EQ(five.instanceObject.Get(), schedule().instantiateSpecialElement.Get());
    EXPECT_NE(std::find(Analytics::Events().begin(), Analytics::Events().end(),
                        "[ПС] Первая сессия: шаг 2 - Получил 4 уровень"),
              Analytics::Events().end());
    Continue();
    EXPECT_EQ(WindowsShown(), std::vector<int>{7});
}

TEST_F(Tutorial, TheSkipEndsTheTutorialAsItsLastStepDoesAndTheBoardSurvivesARestart) {
    Press("GameController.SkipTutorial");
    EXPECT_FALSE(board().flags.isTutorial);
    EXPECT_GT(tutorial().tutorialStep, 17);
    EXPECT_EQ(WindowsShown(), std::vector<int>{});
    EXPECT_FALSE(Veiled());
    EXPECT_FALSE(generation().isStopGenerate);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FLOAT_EQ(ui().bottomPanel->alpha(), 1.0f);
    for (const char* op : {"GameUI.OpenBonusWindow", "GameUI.OpenTimeBonusWindow", "GameUI.OpenCollectionWindow",
                           "GameController.SpawnElementTimeReduction"}) {
        EXPECT_TRUE(Pressable(op)) << op;
    }
    EXPECT_EQ(Analytics::Events(), std::vector<std::string>{"[ПС] Первая сессия: пропуск"});

    // Everything is saved at once: the flag, the board with its two coins, the shop, the
    // boosters and the collection.
    const json saved = SavedFile();
    EXPECT_EQ(saved.value("isTutorial", true), false);
    ASSERT_TRUE(saved.contains("elementPositions"));
    EXPECT_EQ(saved["elementPositions"][4], (json{{"isFree", true}, {"typeElement", 0}}));
    EXPECT_EQ(saved["elementPositions"][7], (json{{"isFree", true}, {"typeElement", 0}}));
    for (const char* key : {"moneyScores", "currentElementsRang", "bonusLevel2", "isActiveMoneyBonus", "collection"}) {
        EXPECT_TRUE(saved.contains(key)) << key;
    }

    Restart();
    EXPECT_FALSE(board().flags.isTutorial);
    EXPECT_EQ(WindowsShown(), std::vector<int>{});
    EXPECT_EQ(ElementAt(4)->currentTypeElement, 0);
    EXPECT_EQ(ElementAt(7)->currentTypeElement, 0);
    EXPECT_FALSE(Pressable("GameController.SkipTutorial"));
}

TEST_F(Tutorial, ARestartInTheMiddleStartsAgainAtTheFirstStepOnAnEmptyBoard) {
    ToFreeMerging();
    Place(0, 1);
    Place(1, 2);
    StepSeconds(1);
    Restart();
    EXPECT_TRUE(board().flags.isTutorial);
    EXPECT_EQ(tutorial().tutorialStep, 2);
    EXPECT_EQ(WindowsShown(), std::vector<int>{1});
    EXPECT_EQ(board().stackElements.size(), 2u);
    for (int pos = 0; pos < static_cast<int>(board().elementsPositions.size()); ++pos) {
        EXPECT_EQ(board().elementsPositions[static_cast<size_t>(pos)].isLock, pos == 4 || pos == 7) << pos;
    }
    // The discovery of the first run was never saved.
    EXPECT_FALSE(collection().IsOpen(1));
}

}  // namespace
}  // namespace mi::test

// The upgrade levels as the board reads them: loaded, priced, labelled and saved.

#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardScene.h"
#include "numbers/LargeNumber.h"
#include "platform/engine/Runtime.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

// Starts a board from a prepared save and checks what the upgrade controller makes of it: levels
// read, prices worked out from them, labels and buttons refreshed, levels written back. The
// overrides pin the price table and top levels, and the save sets the levels, so the expected
// numbers below rest on these two functions. Tests that change money, labels or buttons call the
// matching update themselves before looking.
class SavedUpgrades : public BoardScene {
protected:
    // The price table and top levels these cases were written against (the shipped data is
    // tuned with scripts/balance and moves).
    json SceneOverrides() const override {
        return {{"balance", {{"busterStartPrice", {30, 100, 200, 200, 200}}, {"busterCoaf", {1.35, 1.8, 3, 1.7, 1.7}}}},
                {"bonusController", {{"maxBonusLevels", {150, 50, 20, 7, 50}}}}};
    }
    json InitialSave() const override {
        // Upgrades 2 and 4 are left out on purpose, to show the scene's level standing in. Upgrade
        // 1 is saved at 50, its top level in the overrides above.
        return {{"isTutorial", false}, {"bonusLevel0", 3}, {"bonusLevel1", 50}, {"bonusLevel3", 2}};
    }
    BonusController& bonus() { return *BonusController::Instance(); }
    // Labels are added in upgrade order, one price and one level a round, because they are matched
    // to upgrades by index.
    void AddLabels() {
        for (int i = 0; i < 5; ++i) {
            bonus().bonusPriceTexts.push_back(
                Runtime::Current()->CreateObject("price")->AddComponent<TextLabel>());
            bonus().bonusLevelTexts.push_back(
                Runtime::Current()->CreateObject("level")->AddComponent<TextLabel>());
        }
    }
};

TEST_F(SavedUpgrades, LevelsLoadWithTheSceneLevelAsDefaultAndPricesFollowThem) {
    EXPECT_EQ(bonus().bonusLevels, (std::vector<int32_t>{3, 50, 0, 2, 0}));
    const Balance& b = board().balance;
    for (int i = 0; i < 5; ++i) {
        // A price is the start price times the growth factor to the power of the level: upgrade 3
        // at level 2 costs 200 x 1.7^2 = 578, and level 0 leaves the start price.
        const EndlessFloat want =
            EndlessFloat::Pow(b.busterCoaf[i], bonus().bonusLevels[i]) * b.busterStartPrice[i];
        EXPECT_EQ(bonus().bonusPrices[i].log, want.log) << i;
        EXPECT_FLOAT_EQ(bonus().bonusPrices[i].value, want.value) << i;
    }
    // Level 3 of spawn time: 30 x 1.35^3.
    EXPECT_NEAR(
        bonus().bonusPrices[0].value * std::pow(10.0f, static_cast<float>(bonus().bonusPrices[0].log)),
        30 * std::pow(1.35f, 3.0f), 0.01f);
    // Loading also has to set the spawn timer from the saved level, not only the price.
    EXPECT_DOUBLE_EQ(generation().especialTimerMax, generation().GenerationPeriod(3));
}

TEST_F(SavedUpgrades, LabelsShowPriceAndLevelOrMaxAtTheTop) {
    AddLabels();
    // The labels were attached after the scene had loaded, so they are filled only by this call.
    bonus().UpdateElements();
    EXPECT_EQ(bonus().bonusLevelTexts[0]->text(), "LVL3");
    EXPECT_EQ(bonus().bonusPriceTexts[0]->text(), LargeNumber::ToString(bonus().bonusPrices[0]));
    // Popularity stops at level 50.
    EXPECT_EQ(bonus().bonusLevelTexts[1]->text(), "LVLMAX");
    EXPECT_EQ(bonus().bonusPriceTexts[1]->text(), "MAX");
    EXPECT_EQ(bonus().bonusLevelTexts[2]->text(), "LVL0");
}

TEST_F(SavedUpgrades, ButtonsAreTappableExactlyWhenTheMoneyCoversThePrice) {
    std::vector<Button*> buttons;
    // Buttons of this test's own, in place of the shop window's.
    bonus().bonusBtns.clear();
    for (int i = 0; i < 5; ++i) {
        buttons.push_back(Runtime::Current()->CreateObject("buy")->AddComponent<Button>());
        bonus().bonusBtns.push_back(buttons.back());
    }
    // Equal money is the edge case: the price is covered unless the money is less. At about 73.8
    // it pays for upgrade 0 alone, as the others cost 200 or more.
    wallet().moneyScores = bonus().bonusPrices[0];  // exactly the spawn-time price
    bonus().UpdateBtns();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(buttons[i]->interactable(), !(wallet().moneyScores < bonus().bonusPrices[i])) << i;
    }
    EXPECT_TRUE(buttons[0]->interactable());
    EXPECT_FALSE(buttons[1]->interactable());
}

TEST_F(SavedUpgrades, SaveWritesEveryLevelOutsideTheTutorialOnly) {
    // The starting save has no entry for upgrade 4, so finding one in the file proves that Save
    // wrote it.
    bonus().bonusLevels[4] = 7;
    board().flags.isTutorial = true;
    bonus().Save();
    Step(1);
    EXPECT_FALSE(SavedFile().contains("bonusLevel4"));
    board().flags.isTutorial = false;
    bonus().Save();
    Step(1);
    const json saved = SavedFile();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(saved.at("bonusLevel" + std::to_string(i)).get<int>(),
                  bonus().bonusLevels[static_cast<size_t>(i)]);
    }
}

// The same board and prices, but with a save holding two negative levels around a valid one.
class NegativeSavedLevels : public SavedUpgrades {
protected:
    json InitialSave() const override {
        return {{"isTutorial", false}, {"bonusLevel0", -5}, {"bonusLevel1", 2}, {"bonusLevel3", -1}};
    }
};

TEST_F(NegativeSavedLevels, KeepTheSceneLevelSaySoAndLoseNothingElse) {
    EXPECT_EQ(CountErrorsContaining("saved level -5 of upgrade 0"), 1);
    EXPECT_EQ(CountErrorsContaining("saved level -1 of upgrade 3"), 1);
    // Each negative level gives way to the scene's 0, while the valid 2 between them is kept.
    EXPECT_EQ(bonus().bonusLevels, (std::vector<int32_t>{0, 2, 0, 0, 0}));
    // The spawn time is the level-0 one, and elements keep coming.
    EXPECT_DOUBLE_EQ(generation().especialTimerMax, 20.0);
    // Just past one period of 20 s, so exactly one element is due.
    StepSeconds(20.1);
    EXPECT_EQ(board().stackElements.size(), 1u);
}

}  // namespace
}  // namespace mi::test

// The game controller's start, its save and load, and what a bad save does to them.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "board/BoardScene.h"
#include "board/ElementController.h"
#include "board/ObjectMerge.h"
#include "events/SpecialElement.h"
#include "numbers/LargeNumber.h"
#include "platform/engine/Time.h"
#include "platform/store/SaveStore.h"
#include "ui/MoneyLabels.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

json Board(std::initializer_list<std::pair<int, json>> entries, int size = 20) {
    json list = json::array();
    for (int i = 0; i < size; ++i) list.push_back({{"isFree", false}, {"typeElement", -1}});
    for (const auto& [pos, entry] : entries) list[static_cast<size_t>(pos)] = entry;
    return list;
}

class FirstLaunch : public BoardScene {
protected:
    json InitialSave() const override { return json::object(); }
};

TEST_F(FirstLaunch, StartsInTheTutorialWithItsTwoCoinsAndSavesOnlyTheFlag) {
    EXPECT_TRUE(board().flags.isTutorial);
    // Nothing was loaded: the money is what the first tick paid for the tutorial's coins.
    EXPECT_EQ(LargeNumber::ToString(wallet().moneyScores), "4");
    EXPECT_EQ(board().CurrentElementsRang(), 0);
    EXPECT_FLOAT_EQ(wallet().multiplicateIndex, 1);
    EXPECT_EQ(board().stackElements.size(), 2u);
    for (size_t i = 0; i < board().elementsPositions.size(); ++i) {
        EXPECT_EQ(board().elementsPositions[i].isLock, i == 4 || i == 7) << i;
    }

    // Several money ticks have saved by now; a relaunch would begin the tutorial again.
    // Only the time bookkeeping goes on beside the flag: when each time tracker last saw
    // the game (with the device's uptime then) and the three booster cooldowns stored as 0.
    StepSeconds(12);
    json saved = SavedFile();
    for (const char* key : {"savedData", "savedDataUptime", "dataMainMenu", "dataMainMenuUptime"}) {
        EXPECT_TRUE(saved.contains(key)) << key;
        saved.erase(key);
    }
    EXPECT_EQ(saved, json({{"isTutorial", true},
                           {"timerMoneyBonus", 0.0},
                           {"timerReputationBonus", 0.0},
                           {"timerMaxSpawnBonus", 0.0}}));
}

TEST_F(FirstLaunch, KeepsTheTutorialBoardUnsavedAcrossARestart) {
    Place(3, 2);
    StepSeconds(6);
    Restart();
    EXPECT_EQ(ElementAt(3), nullptr);
    EXPECT_TRUE(board().flags.isTutorial);
}

TEST_F(BoardScene, TheFirstMoneyTickRunsInTheFirstFrame) {
    // Launch ran exactly one frame: the tick has already paid and saved the controller's keys.
    const json saved = SavedFile();
    EXPECT_DOUBLE_EQ(saved.at("especialTimerMax").get<double>(), 20.0);
    EXPECT_TRUE(saved.contains("elementPositions"));
    EXPECT_FLOAT_EQ(wallet().currentMoneyTimer, wallet().moneyTimer);
}

TEST_F(BoardScene, GenerationPeriodFollowsTheSpawnTimeLevel) {
    struct Case {
        int level;
        double period;
    };
    const Case cases[] = {{0, 20}, {1, 19}, {2, 18.54}, {5, 17.60}, {10, 16.50}, {50, 11.61}, {100, 7.77}};
    for (const Case& c : cases)
        EXPECT_NEAR(generation().GenerationPeriod(c.level), c.period, 0.005) << "level " << c.level;
    EXPECT_DOUBLE_EQ(generation().especialTimerMax, 20.0);
}

class SavedGame : public BoardScene {
protected:
    json InitialSave() const override {
        return {{"isTutorial", false},
                {"moneyScores", {{"value", 1.5}, {"log", 3}}},
                {"currentElementsRang", 4},
                {"bonusLevel0", 1},
                {"bonusLevel2", 3},
                {"multiplicateIndex", 1.2},
                {"maxTimerSurprise", 42.5},
                {"isNotFirstBossFight", true},
                {"elementPositions", Board({{2, {{"isFree", true}, {"typeElement", 4}}},
                                            {5, {{"isFree", true}, {"typeElement", -2}}},
                                            {6, {{"isFree", true}, {"typeElement", -1}}},
                                            {9, {{"isFree", false}, {"typeElement", 7}}}})}};
    }
};

TEST_F(SavedGame, LoadsEveryKeyAndTheSpawnRankKeyWinsOverTheUpgradeLevel) {
    EXPECT_FALSE(board().flags.isTutorial);
    // The first frame's tick has paid the loaded rank-4 element, at the loaded popularity, on
    // top of the saved money.
    const EndlessFloat rank4 = ElementController::IncomeOf(4, board().balance.baseMoneyCost, board().balance.moneyCoaf);
    EXPECT_FLOAT_EQ(wallet().currentMoneyAddValue.value, rank4.value);
    EXPECT_EQ(wallet().currentMoneyAddValue.log, rank4.log);
    const EndlessFloat money = EndlessFloat::Raw(1.5f, 3) + rank4 * 1.2f;
    EXPECT_EQ(wallet().moneyScores.log, money.log);
    EXPECT_FLOAT_EQ(wallet().moneyScores.value, money.value);
    EXPECT_EQ(board().CurrentElementsRang(), 4);
    EXPECT_FLOAT_EQ(wallet().multiplicateIndex, 1.2f);
    EXPECT_FLOAT_EQ(schedule().maxTimerSurprise, 42.5f);
    // The gift countdown starts from the saved period and has run one frame.
    EXPECT_NEAR(schedule().timerSurprise, 42.5f, 0.02f);
    EXPECT_TRUE(schedule().isNotFirstBossFight);
    // Spawn-time level 1 from the save.
    EXPECT_DOUBLE_EQ(generation().especialTimerMax, generation().GenerationPeriod(1));
    EXPECT_EQ(moneyLabels().moneyScoresText->text(), LargeNumber::ToString(money));
}

TEST_F(SavedGame, RebuildsTheBoardFromItsImage) {
    const auto& board = this->board().elementsPositions;
    ASSERT_NE(ElementAt(2), nullptr);
    EXPECT_EQ(ElementAt(2)->currentTypeElement, 4);
    EXPECT_EQ(ElementAt(2)->gameObject()->GetComponent<ObjectMerge>()->placeNumber, 2);
    ASSERT_EQ(this->board().stackElements.size(), 1u);
    EXPECT_EQ(this->board().stackElements[0].Get(), ElementAt(2));

    // A thief was there: it does not come back, and its position is free and unmarked. A
    // gift box was there: it comes back, locking its position without a marker.
    EXPECT_FALSE(board[5].isLock);
    EXPECT_EQ(board[5].typeElement, -1);
    EXPECT_FALSE(board[5].instanceObject);
    EXPECT_TRUE(board[6].isLock);
    EXPECT_EQ(board[6].typeElement, -1);
    ASSERT_TRUE(board[6].instanceObject);
    ASSERT_NE(board[6].instanceObject->GetComponent<SpecialElement>(), nullptr);
    EXPECT_EQ(board[6].instanceObject->GetComponent<SpecialElement>()->placeNumber, 6);
    // Not occupied, whatever the rank says.
    EXPECT_FALSE(board[9].isLock);
    EXPECT_EQ(ElementAt(9), nullptr);
}

TEST_F(SavedGame, GenerationNeverUsesALockedEmptyPositionButADropIsTakenThere) {
    // Position 5 locked with nothing on it; fill every other free position (6 holds a gift).
    board().elementsPositions[5].isLock = true;
    for (int pos = 0; pos < 20; ++pos) {
        if (!board().elementsPositions[static_cast<size_t>(pos)].isLock) Place(pos, 0);
    }
    for (int i = 0; i < 5; ++i) generation().AddElementToStack(0, 1);
    EXPECT_EQ(generation().elementsInMemory.size(), 5u);
    EXPECT_EQ(board().elementsPositions[5].instanceObject.Get(), nullptr);

    ElementController* dropped = ElementAt(4);
    Drag(4, 5);
    EXPECT_EQ(ElementAt(5), dropped);
    EXPECT_EQ(board().elementsPositions[5].typeElement, 0);
    EXPECT_FALSE(board().elementsPositions[4].isLock);
}

TEST_F(BoardScene, TimeScaleZeroHoldsEveryTimer) {
    Place(0, 1);
    Step(2);
    const double especial = generation().especialTimer;
    const float money = wallet().currentMoneyTimer;
    const float moneyValue = wallet().moneyScores.value;
    Time::timeScale = 0;
    Step(60 * 60);
    Time::timeScale = 1;
    EXPECT_EQ(generation().especialTimer, especial);
    EXPECT_EQ(wallet().currentMoneyTimer, money);
    EXPECT_EQ(wallet().moneyScores.value, moneyValue);
    EXPECT_EQ(board().stackElements.size(), 1u);
}

class BadBoardImage : public BoardScene {
protected:
    json InitialSave() const override {
        json board = Board({{0, {{"isFree", true}, {"typeElement", 3}}},
                            {1, {{"isFree", true}, {"typeElement", 24}}},
                            {2, {{"isFree", true}, {"typeElement", -7}}},
                            {4, {{"isFree", true}}},
                            {5, "rank 3"},
                            {6, {{"isFree", true}, {"typeElement", 2.5}}},
                            {19, {{"isFree", true}, {"typeElement", 2}}}},
                           20);
        // Five positions more than the board has, one of them occupied.
        for (int i = 0; i < 5; ++i) board.push_back({{"isFree", true}, {"typeElement", 1}});
        return {
            {"isTutorial", false}, {"elementPositions", board}, {"moneyScores", {{"value", 7}, {"log", 0}}}};
    }
};

TEST_F(BadBoardImage, LoadsWhatBothBoardsHaveAndFreesRanksThatDoNotExist) {
    EXPECT_EQ(CountErrorsContaining("saved board has 25 positions"), 1);
    EXPECT_EQ(CountErrorsContaining("saved rank 24 at position 1"), 1);
    EXPECT_EQ(CountErrorsContaining("saved rank -7 at position 2"), 1);
    // Entries that are no position record at all cost only their own position.
    for (const char* pos : {"saved position 4 cannot be read", "saved position 5 cannot be read",
                            "saved position 6 cannot be read"}) {
        EXPECT_EQ(CountErrorsContaining(pos), 1) << pos;
    }
    for (size_t i = 4; i < 7; ++i) EXPECT_FALSE(board().elementsPositions[i].isLock) << i;
    ASSERT_NE(ElementAt(0), nullptr);
    EXPECT_EQ(ElementAt(0)->currentTypeElement, 3);
    ASSERT_NE(ElementAt(19), nullptr);
    EXPECT_FALSE(board().elementsPositions[1].isLock);
    EXPECT_FALSE(board().elementsPositions[2].isLock);
    EXPECT_EQ(board().stackElements.size(), 2u);
    // Nothing else lost: the saved 7 and the first tick's pay for the two loaded elements.
    const EndlessFloat money = EndlessFloat(7.0f) + wallet().currentMoneyAddValue;
    EXPECT_FLOAT_EQ(wallet().moneyScores.value, money.value);
    EXPECT_EQ(wallet().moneyScores.log, money.log);

    // The next save writes the board as it is: one entry per position.
    StepSeconds(5.1);
    EXPECT_EQ(SavedFile().at("elementPositions").size(), 20u);
}

class ShortBoardImage : public BoardScene {
protected:
    json InitialSave() const override {
        return {{"isTutorial", false},
                {"elementPositions", Board({{3, {{"isFree", true}, {"typeElement", 1}}}}, 6)}};
    }
};

TEST_F(ShortBoardImage, LoadsTheFirstPositionsAndLeavesTheRestFree) {
    EXPECT_EQ(CountErrorsContaining("saved board has 6 positions"), 1);
    ASSERT_NE(ElementAt(3), nullptr);
    EXPECT_EQ(board().stackElements.size(), 1u);
    for (size_t i = 6; i < 20; ++i) EXPECT_FALSE(board().elementsPositions[i].isLock);
}

class SpawnRankOutOfRange : public BoardScene {
protected:
    json InitialSave() const override { return {{"isTutorial", false}, {"currentElementsRang", 40}}; }
};

TEST_F(SpawnRankOutOfRange, FallsBackToTheTopRankAndSaysSo) {
    EXPECT_EQ(CountErrorsContaining("saved spawn rank 40"), 1);
    EXPECT_EQ(board().CurrentElementsRang(), board().maxElementsRang - 1);
}

TEST_F(BoardScene, RestartKeepsBoardMoneyAndFlags) {
    Place(0, 2);
    Place(7, 5);
    wallet().multiplicateIndex = 1.4f;
    StepSeconds(5.1);  // a tick saves
    const EndlessFloat money = wallet().moneyScores;
    Restart();
    ASSERT_NE(ElementAt(0), nullptr);
    ASSERT_NE(ElementAt(7), nullptr);
    EXPECT_EQ(ElementAt(0)->currentTypeElement, 2);
    EXPECT_EQ(ElementAt(7)->currentTypeElement, 5);
    EXPECT_EQ(board().stackElements.size(), 2u);
    // The money saved, and the relaunch's first tick paid for the loaded board at the loaded
    // popularity.
    const EndlessFloat paid = ElementController::IncomeOf(2, board().balance.baseMoneyCost, board().balance.moneyCoaf) +
                              ElementController::IncomeOf(5, board().balance.baseMoneyCost, board().balance.moneyCoaf);
    EXPECT_FLOAT_EQ(wallet().currentMoneyAddValue.value, paid.value);
    EXPECT_EQ(wallet().currentMoneyAddValue.log, paid.log);
    const EndlessFloat expected = money + paid * 1.4f;
    EXPECT_FLOAT_EQ(wallet().moneyScores.value, expected.value);
    EXPECT_EQ(wallet().moneyScores.log, expected.log);
    EXPECT_FLOAT_EQ(wallet().multiplicateIndex, 1.4f);
}

TEST_F(BoardScene, ACrashLosesNothingATickHadSaved) {
    Place(1, 3);
    StepSeconds(5.1);
    const json before = SavedFile();
    const EndlessFloat money = wallet().moneyScores;
    Crash();
    // The relaunch itself stores when the game was seen (with the device's uptime), and its
    // first tick pays the loaded board (money and the profile's counts); the rest is what the
    // tick before the crash saved.
    const auto settled = [](json doc) {
        for (auto it = doc.begin(); it != doc.end();) {
            const std::string& key = it.key();
            it = key.starts_with("savedData") || key.starts_with("dataMainMenu") || key == "moneyScores" ||
                         key.starts_with("stat")
                     ? doc.erase(it)
                     : std::next(it);
        }
        return doc;
    };
    EXPECT_EQ(settled(SavedFile()), settled(before));
    ASSERT_NE(ElementAt(1), nullptr);
    EXPECT_EQ(ElementAt(1)->currentTypeElement, 3);
    const EndlessFloat expected = money + wallet().currentMoneyAddValue;
    EXPECT_FLOAT_EQ(wallet().moneyScores.value, expected.value);
    EXPECT_EQ(SavedFile().at("moneyScores").at("log"), expected.log);
}

}  // namespace
}  // namespace mi::test

// The first game's tutorial through the real binary, from a fresh data folder: the whole
// course to its last step and the save it leaves, a step held back while the shop is open,
// and a restart in the middle.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

class TutorialScript : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<DriverProcess>(data.path(), std::vector<std::string>{"--seed", "5"});
        Started();
    }
    void Started() {
        game->ReachMainMenu();
        Ok({{"cmd", "step"}, {"frames", 1}});
    }
    json Ok(const json& request) {
        json reply = game->Send(request);
        EXPECT_EQ(reply.value("ok", false), true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    json State() { return Ok({{"cmd", "state"}}); }
    void Press(const std::string& op) { Ok({{"cmd", "press"}, {"op", op}}); }
    void Press(const std::string& op, int arg) { Ok({{"cmd", "press"}, {"op", op}, {"arg", arg}}); }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    // A window's continue control, once it takes clicks (a moment after the window appears).
    void Continue() {
        Advance(0.35);
        Press("GameController.ActivateTutorialStep");
    }
    // The instruction windows that show, by name.
    static std::vector<std::string> Windows(const json& state) {
        std::vector<std::string> shown;
        for (const json& n : state["shown"]) {
            const std::string name = n.get<std::string>();
            if (name.rfind("windowTutorialStep", 0) == 0) shown.push_back(name);
        }
        return shown;
    }
    static bool Shows(const json& state, const std::string& name) {
        for (const json& n : state["shown"]) {
            if (n == name) return true;
        }
        return false;
    }
    // A merge onto position `onto` (where an element of `rank` stands) that makes a new
    // rank, its window closed as a player would.
    void MergeNewRank(int rank, int onto) {
        Ok({{"cmd", "debug"}, {"place", {{"pos", 19}, {"rank", rank}}}});
        Ok({{"cmd", "drag"}, {"from", 19}, {"to", onto}});
        Advance(0.3);
        Press("CollectionController.CloseNewElementWindow");
    }
    int GiftPosition(const json& state) {
        for (size_t i = 0; i < state["board"].size(); ++i) {
            if (state["board"][i]["kind"] == "gift") return static_cast<int>(i);
        }
        return -1;
    }
    // From the first start to the gift's contents window (step 9 due).
    void ToTheGiftsContents() {
        Ok({{"cmd", "drag"}, {"from", 4}, {"to", 7}});
        Advance(0.3);
        Press("CollectionController.CloseNewElementWindow");
        for (int i = 0; i < 4; ++i) Continue();
        MergeNewRank(1, 7);
        MergeNewRank(2, 7);
        Continue();
        const int gift = GiftPosition(State());
        ASSERT_GE(gift, 0);
        Ok({{"cmd", "tap"}, {"pos", gift}});
        Press("GameUI.CloseSurpriseWindow");
    }
    // From the first start to the free play that follows the gift (step 9 done).
    void ThroughTheGift() {
        ToTheGiftsContents();
        Press("GameUI.ActivateSurprise");
    }
    // On to the shop, opened as the finger says: the free spawn rank is due (step 14).
    void IntoTheShop() {
        ThroughTheGift();
        Advance(31);
        Continue();
        Continue();
        Press("GameUI.OpenBonusWindow");
    }
    bool Refused(const std::string& op, int arg) {
        return !game->Send({{"cmd", "press"}, {"op", op}, {"arg", arg}}).value("ok", true);
    }
    int ThiefPosition(const json& state) {
        for (size_t i = 0; i < state["board"].size(); ++i) {
            if (state["board"][i]["kind"] == "thief") return static_cast<int>(i);
        }
        return -1;
    }
    // The thief tapped and its fight lost by waiting once the blade touched down (the clock
    // waits for that): the board comes back.
    void LoseTheFight(int thief) {
        Ok({{"cmd", "tap"}, {"pos", thief}});
        Press("GameController.OpenBossWindow");
        Ok({{"cmd", "tap"}, {"x", 0}, {"y", 6.5}});
        Advance(13);
        Press("GameController.CloseLoseBossWindow");
        Ok({{"cmd", "step"}, {"frames", 2}});
    }
    json SavedFile() {
        std::ifstream in(data.path() / "save.json");
        return json::parse(in, nullptr, false);
    }

    TempFolder data;
    std::unique_ptr<DriverProcess> game;
};

TEST_F(TutorialScript, AFirstGameWalksFromTheFirstMergeToTheFirstBoosterAndSavesEverything) {
    json s = State();
    EXPECT_EQ(s["isTutorial"], true);
    EXPECT_EQ(s["tutorialStep"], 2);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep1"});
    EXPECT_TRUE(Shows(s, "mainBlackBackGround"));
    EXPECT_EQ(s["board"][4]["typeElement"], 0);
    EXPECT_EQ(s["board"][7]["typeElement"], 0);

    // The first merge; its window's close is the cue for step 2, which stops the clock.
    Ok({{"cmd", "drag"}, {"from", 4}, {"to", 7}});
    Advance(0.3);
    EXPECT_EQ(Windows(State()), std::vector<std::string>{});
    Press("CollectionController.CloseNewElementWindow");
    s = State();
    EXPECT_EQ(s["tutorialStep"], 3);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep2"});
    EXPECT_EQ(s["timeScale"], 0.0);
    for (const char* window : {"windowTutorialStep3", "windowTutorialStep4", "windowTutorialStep5"}) {
        Continue();
        EXPECT_EQ(Windows(State()), std::vector<std::string>{window});
    }
    Continue();
    s = State();
    EXPECT_EQ(s["tutorialStep"], 7);
    EXPECT_EQ(Windows(s), std::vector<std::string>{});
    EXPECT_EQ(s["isStopGenerate"], false);

    // The third rank changes nothing; the fourth brings the gift.
    MergeNewRank(1, 7);
    EXPECT_EQ(State()["tutorialStep"], 7);
    MergeNewRank(2, 7);
    s = State();
    EXPECT_EQ(s["tutorialStep"], 8);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep6"});
    const int gift = GiftPosition(s);
    ASSERT_GE(gift, 0);
    EXPECT_LT(gift, 12) << "the tutorial's gift keeps off the last 8 positions";
    // Not to be taken before the window says so.
    Ok({{"cmd", "tap"}, {"pos", gift}});
    EXPECT_FALSE(Shows(State(), "surpriseWindow"));
    Continue();
    EXPECT_EQ(Windows(State()), std::vector<std::string>{"windowTutorialStep7"});
    Ok({{"cmd", "tap"}, {"pos", gift}});
    s = State();
    EXPECT_TRUE(Shows(s, "surpriseWindow"));
    EXPECT_EQ(Windows(s), std::vector<std::string>{});
    Press("GameUI.CloseSurpriseWindow");
    Press("GameUI.ActivateSurprise");
    s = State();
    EXPECT_EQ(s["tutorialStep"], 10);

    // Half a minute of play, then the shop, explained.
    Advance(29.5);
    EXPECT_EQ(State()["tutorialStep"], 10);
    Advance(1);
    s = State();
    EXPECT_EQ(s["tutorialStep"], 11);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep8"});
    EXPECT_EQ(s["timeScale"], 0.0);
    Continue();
    Continue();
    s = State();
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep10"});
    EXPECT_EQ(s["timeScale"], 1.0);
    // Only the upgrade button of the dimmed bar takes a press now.
    EXPECT_FALSE(game->Send({{"cmd", "press"}, {"op", "GameUI.OpenTimeBonusWindow"}})["ok"]);
    EXPECT_FALSE(game->Send({{"cmd", "press"}, {"op", "GameUI.OpenCollectionWindow"}})["ok"]);
    Press("GameUI.OpenBonusWindow");
    s = State();
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep11"});
    EXPECT_TRUE(Shows(s, "bonusWindow"));

    // The spawn rank, free this once.
    Press("BonusController.BonusRang", 2);
    s = State();
    EXPECT_EQ(s["isWasFirstUp"], true);
    EXPECT_EQ(s["spawnRank"], 1);
    EXPECT_FALSE(Shows(s, "bonusWindow"));
    EXPECT_EQ(Windows(s), std::vector<std::string>{});
    EXPECT_EQ(s["tutorialStep"], 15);

    // Half a minute more, then the boosters.
    Advance(30.5);
    s = State();
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep12"});
    Press("GameUI.OpenTimeBonusWindow");
    EXPECT_EQ(Windows(State()), std::vector<std::string>{"windowTutorialStep13"});
    // Nothing of the game is in the store yet.
    json saved = SavedFile();
    EXPECT_EQ(saved.value("isTutorial", false), true);
    for (const char* key : {"elementPositions", "moneyScores", "bonusLevel2", "collection"}) {
        EXPECT_FALSE(saved.contains(key)) << key;
    }

    // The double money, without an advertisement: the last step, and a last note that the
    // game is the player's now.
    Press("BonusController.ActivateMoneyBonus");
    s = State();
    EXPECT_EQ(s["isTutorial"], false);
    EXPECT_EQ(s["isMoneyBonus"], true);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep14"});
    EXPECT_FALSE(Shows(s, "mainBlackBackGround"));
    Advance(0.35);
    Press("Hide.windowTutorialStep14");
    EXPECT_EQ(Windows(State()), std::vector<std::string>{});
    Press("GameUI.CloseTimeBonusWindow");
    Press("GameUI.OpenCollectionWindow");
    Press("GameUI.CloseCollectionWindow");

    const std::vector<std::string> stages = {
        "[ПС] Первая сессия: шаг 1 - Соединил элементы", "[ПС] Первая сессия: шаг 2 - Получил 4 уровень",
        "[ПС] Первая сессия: шаг 3 - Получил подарок",    "[ПС] Первая сессия: шаг 4 - Показали прокачку",
        "[ПС] Первая сессия: шаг 5 - Зашел в прокачку",   "[ПС] Первая сессия: шаг 6 - Прокачал",
        "[ПС] Первая сессия: шаг 7 - Показали бустеры",   "[ПС] Первая сессия: шаг 8 - Зашел в бустеры",
        "[ПС] Первая сессия: шаг 9 - Использовал бустер",
    };
    std::vector<std::string> reported;
    for (const json& e : s["analytics"]) {
        if (e.get<std::string>().rfind("[ПС]", 0) == 0) reported.push_back(e.get<std::string>());
    }
    EXPECT_EQ(reported, stages);

    // Everything saved at once: the board, the free upgrade, the booster, the collection.
    Ok({{"cmd", "step"}, {"frames", 1}});
    saved = SavedFile();
    EXPECT_EQ(saved.value("isTutorial", true), false);
    ASSERT_TRUE(saved.contains("elementPositions"));
    EXPECT_EQ(saved["elementPositions"].size(), s["board"].size());
    for (size_t i = 0; i < s["board"].size(); ++i) {
        EXPECT_EQ(saved["elementPositions"][i]["isFree"], s["board"][i]["isLock"]) << i;
    }
    EXPECT_EQ(saved["currentElementsRang"], 1);
    EXPECT_EQ(saved["bonusLevel2"], 1);
    EXPECT_EQ(saved["isActiveMoneyBonus"], true);
    ASSERT_TRUE(saved["collection"].is_array());
    for (int rank = 0; rank <= 3; ++rank) EXPECT_EQ(saved["collection"][rank]["isOpen"], true) << rank;

    // The next launch plays on this board, past the tutorial.
    const json board = s["board"];
    Ok({{"cmd", "restart"}});
    Started();
    s = State();
    EXPECT_EQ(s["isTutorial"], false);
    EXPECT_EQ(Windows(s), std::vector<std::string>{});
    EXPECT_EQ(s["spawnRank"], 1);
    EXPECT_EQ(s["collection"][3], true);
    for (size_t i = 0; i < board.size(); ++i) {
        // The money may have passed 1000 by now: the first thief then stands on a free position.
        if (s["board"][i]["kind"] == "thief") {
            EXPECT_EQ(board[i]["typeElement"], -1) << i;
        } else {
            EXPECT_EQ(s["board"][i]["typeElement"], board[i]["typeElement"]) << i;
        }
    }
    EXPECT_EQ(s["log_errors"], json::array());
}

TEST_F(TutorialScript, AStepDueWhileTheShopIsOpenWaitsAndComesFiveSecondsAfterItCloses) {
    ThroughTheGift();
    Advance(31);
    Continue();
    Continue();
    Press("GameUI.OpenBonusWindow");
    Press("BonusController.BonusRang", 2);
    ASSERT_EQ(State()["tutorialStep"], 15);

    // The shop is open when the half minute of free play ends: the step waits.
    Advance(25);
    Press("GameUI.OpenBonusWindow");
    EXPECT_EQ(State()["isBusy"], true);
    Advance(5.05);
    json s = State();
    EXPECT_EQ(s["tutorialStep"], 15);
    EXPECT_EQ(Windows(s), std::vector<std::string>{});
    // The player leaves the shop at once; the step comes with the retry 5 s later.
    Press("GameUI.CloseBonusWindow");
    EXPECT_EQ(State()["isBusy"], false);
    Advance(4.8);
    EXPECT_EQ(Windows(State()), std::vector<std::string>{});
    Advance(0.4);
    s = State();
    EXPECT_EQ(s["tutorialStep"], 16);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep12"});

    // Into the shop, and from there straight to the boosters by the bottom bar: the shop is
    // left without its close control, and the step comes at once all the same, so the
    // double income pressed right away is the one the tutorial asks for.
    Press("GameUI.OpenBonusWindow");
    Press("GameUI.OpenTimeBonusWindow");
    s = State();
    EXPECT_FALSE(Shows(s, "bonusWindow"));
    EXPECT_EQ(s["tutorialStep"], 17);
    EXPECT_EQ(s["isBusy"], false);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep13"});
    Press("BonusController.ActivateMoneyBonus");
    s = State();
    EXPECT_EQ(s["isTutorial"], false);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep14"});
}

TEST_F(TutorialScript, AThiefOnTheBoardHoldsTheFreePlayUntilItsFightIsOver) {
    ThroughTheGift();
    Ok({{"cmd", "debug"}, {"event", "thief"}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    json s = State();
    ASSERT_EQ(s["thief"], 1);
    int thief = -1;
    for (size_t i = 0; i < s["board"].size(); ++i) {
        if (s["board"][i]["kind"] == "thief") thief = static_cast<int>(i);
    }
    ASSERT_GE(thief, 0);
    // In the tutorial the thief waits where it landed, and so does the tutorial.
    Advance(35);
    s = State();
    EXPECT_EQ(s["tutorialStep"], 10);
    EXPECT_EQ(Windows(s), std::vector<std::string>{});
    EXPECT_EQ(s["board"][static_cast<size_t>(thief)]["kind"], "thief");

    Ok({{"cmd", "tap"}, {"pos", thief}});
    Press("GameController.OpenBossWindow");
    Ok({{"cmd", "tap"}, {"x", 0}, {"y", 6.5}});  // the blade touches down: the clock runs
    Advance(13);
    Press("GameController.CloseLoseBossWindow");
    Ok({{"cmd", "step"}, {"frames", 2}});
    s = State();
    EXPECT_EQ(s["thief"], 0);
    EXPECT_EQ(s["tutorialStep"], 11);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep8"});
}

TEST_F(TutorialScript, TheTutorialsGiftIsFreeAndItsWindowsOnlyLeadOn) {
    ToTheGiftsContents();
    json s = State();
    ASSERT_TRUE(Shows(s, "takeSurpriseWindow"));
    EXPECT_TRUE(Shows(s, "takeSurpriseFreeIcon"));
    EXPECT_FALSE(Shows(s, "takeSurpriseAdIcon"));
    EXPECT_FALSE(Shows(s, "takeSurpriseLeave"));
    EXPECT_FALSE(game->Send({{"cmd", "press"}, {"op", "GameUI.CloseTakeSurpriseWindow"}})["ok"]);
    Press("GameUI.ActivateSurprise");
    s = State();
    EXPECT_EQ(s["tutorialStep"], 10);
    EXPECT_FALSE(Shows(s, "mainBlackBackGround"));

}

TEST_F(TutorialScript, TheSpawnRankStepSurvivesTheShopClosedAndIsFreeWithEnoughMoney) {
    IntoTheShop();
    json s = State();
    ASSERT_EQ(s["tutorialStep"], 14);
    const json money = s["money"];
    ASSERT_GE(money["value"].get<double>() * std::pow(10.0, money["log"].get<int>()), 200.0)
        << "the money covers the price, and must stay";
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep11"});
    EXPECT_TRUE(Shows(s, "freeMark[2]"));
    EXPECT_FALSE(Shows(s, "priceMark[2]")) << "Free in place of the price";
    // The one purchase on offer; the money would cover the others.
    const std::pair<const char*, int> others[] = {{"BonusController.BonusTimeSpawn", 0},
                                                  {"BonusController.BonusReputation", 1},
                                                  {"BonusController.BonusMaxOpenElement", 3},
                                                  {"BonusController.BonusSurprise", 4}};
    for (const auto& [op, arg] : others) EXPECT_TRUE(Refused(op, arg)) << op;

    // Closed with its X: the finger goes back to the Upgrades button, and the step waits.
    Press("GameUI.CloseBonusWindow");
    s = State();
    EXPECT_EQ(s["tutorialStep"], 14);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep10"});
    Advance(6);
    EXPECT_EQ(Windows(State()), std::vector<std::string>{"windowTutorialStep10"});
    Press("GameUI.OpenBonusWindow");
    s = State();
    EXPECT_EQ(s["tutorialStep"], 14);
    EXPECT_TRUE(Shows(s, "bonusWindow"));
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep11"});
    EXPECT_TRUE(Shows(s, "freeMark[2]"));
    EXPECT_FALSE(Shows(s, "priceMark[2]")) << "Free in place of the price";

    const json before = s["money"];
    Press("BonusController.BonusRang", 2);
    s = State();
    EXPECT_EQ(s["spawnRank"], 1);
    EXPECT_EQ(s["money"], before) << "the free spawn level costs nothing";
    EXPECT_EQ(s["tutorialStep"], 15);
    EXPECT_FALSE(Shows(s, "freeMark[2]"));
    EXPECT_EQ(s["log_errors"], json::array());
}

TEST_F(TutorialScript, TheDoubleIncomeStepSurvivesItsWindowClosedAndItsButtonSaysFree) {
    IntoTheShop();
    Press("BonusController.BonusRang", 2);
    Advance(30.5);
    Press("GameUI.OpenTimeBonusWindow");
    json s = State();
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep13"});
    EXPECT_TRUE(Shows(s, "freeMoneyBonus"));
    EXPECT_FALSE(Shows(s, "advertisingMoney")) << "no video mark on the booster given away";
    const char* others[] = {"BonusController.ActivateBonusReputation", "BonusController.ActivateBonusMaxTimeSpawn",
                            "BonusController.ActivateMagnetTimeSpawn"};
    for (const char* op : others) EXPECT_FALSE(game->Send({{"cmd", "press"}, {"op", op}})["ok"]) << op;

    // Closed with its X: the finger goes back to the Boosters button, and the step waits.
    Press("GameUI.CloseTimeBonusWindow");
    s = State();
    EXPECT_EQ(s["tutorialStep"], 17);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep12"});
    Press("GameUI.OpenTimeBonusWindow");
    EXPECT_EQ(Windows(State()), std::vector<std::string>{"windowTutorialStep13"});
    Press("BonusController.ActivateMoneyBonus");
    s = State();
    EXPECT_EQ(s["isTutorial"], false);
    EXPECT_EQ(s["isMoneyBonus"], true);
    EXPECT_FALSE(Shows(s, "freeMoneyBonus"));
    EXPECT_TRUE(Shows(s, "advertisingReputation"));
    Press("BonusController.ActivateBonusReputation");
    EXPECT_EQ(s["log_errors"], json::array());
}

TEST_F(TutorialScript, TheFirstThiefWaitsForTheTutorialsWindowsAndEveryStepStillComes) {
    IntoTheShop();
    // The money reaches 1000 while the card over the shop asks for the free spawn level.
    Ok({{"cmd", "debug"}, {"money", {{"value", 1.2}, {"log", 3}}}});
    Advance(6);
    json s = State();
    EXPECT_EQ(s["thief"], 0);
    EXPECT_EQ(ThiefPosition(s), -1);
    Press("BonusController.BonusRang", 2);
    EXPECT_EQ(State()["spawnRank"], 1);
    // The cards are gone for the free play: the next money tick brings the thief.
    Advance(5.1);
    s = State();
    EXPECT_EQ(s["thief"], 1);
    const int thief = ThiefPosition(s);
    ASSERT_GE(thief, 0);
    Advance(40);
    EXPECT_EQ(Windows(State()), std::vector<std::string>{}) << "the next step waits for the fight";
    LoseTheFight(thief);
    s = State();
    EXPECT_EQ(s["thief"], 0);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep12"});
    Press("GameUI.OpenTimeBonusWindow");
    Press("BonusController.ActivateMoneyBonus");
    EXPECT_EQ(State()["isTutorial"], false);
}

TEST_F(TutorialScript, AThiefSentInTheMiddleOfTheSpawnRankStepLeavesItWhole) {
    IntoTheShop();
    Ok({{"cmd", "debug"}, {"event", "thief"}});
    Ok({{"cmd", "step"}, {"frames", 2}});
    const int thief = ThiefPosition(State());
    ASSERT_GE(thief, 0);
    // Out of the shop to catch it, and through its fight.
    Press("GameUI.CloseBonusWindow");
    LoseTheFight(thief);
    json s = State();
    EXPECT_EQ(s["tutorialStep"], 14);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep10"});
    Press("GameUI.OpenBonusWindow");
    EXPECT_EQ(Windows(State()), std::vector<std::string>{"windowTutorialStep11"});
    Press("BonusController.BonusRang", 2);
    s = State();
    EXPECT_EQ(s["spawnRank"], 1);
    EXPECT_EQ(s["tutorialStep"], 15);
    Advance(30.5);
    EXPECT_EQ(Windows(State()), std::vector<std::string>{"windowTutorialStep12"});
}

TEST_F(TutorialScript, ARestartInTheMiddleBeginsAgainOnAnEmptyBoard) {
    ThroughTheGift();
    Advance(5);
    Ok({{"cmd", "restart"}});
    Started();
    const json s = State();
    EXPECT_EQ(s["isTutorial"], true);
    EXPECT_EQ(s["tutorialStep"], 2);
    EXPECT_EQ(Windows(s), std::vector<std::string>{"windowTutorialStep1"});
    for (size_t i = 0; i < s["board"].size(); ++i) {
        EXPECT_EQ(s["board"][i]["isLock"], i == 4 || i == 7) << i;
    }
    EXPECT_EQ(s["collection"][1], false);
    EXPECT_EQ(s["spawnRank"], 0);
}

}  // namespace
}  // namespace mi::e2e

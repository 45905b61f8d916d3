// Scripts played through the real binary: merging, swapping, a full board, and the board
// and money surviving a restart and a crash.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

// Starts the binary on a prepared save and plays requests against it, comparing the state reply
// before and after. Ok and Refused carry the requests and check the "ok" flag, so the tests mostly
// read State(). The tests cover drags and taps, the spawn and money timers, relaunches and refused
// input. A relaunch has to go through ReachMainMenu and one more frame, as SetUp does, before the
// board is read.
class BoardScript : public ::testing::Test {
protected:
    void SetUp() override {
        // Past the first game's tutorial, so the board is saved, and past the first thief,
        // which would take a position as soon as the money reaches 1000.
        std::ofstream(data.path() / "save.json") << R"({"isTutorial": false, "isNotFirstBossFight": true})";
        // The stream above is a temporary, so save.json is flushed and closed before the game
        // starts.
        game = std::make_unique<DriverProcess>(data.path(), std::vector<std::string>{"--seed", "11"});
        game->ReachMainMenu();
        Ok({{"cmd", "step"}, {"frames", 1}});
    }
    // A reply with no "ok" counts as a failure here, and in Refused too, because each passes the
    // unwanted value as the default. The checks are non-fatal: the test goes on and the reply is
    // still returned.
    json Ok(const json& request) {
        json reply = game->Send(request);
        EXPECT_EQ(reply.value("ok", false), true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    std::string Refused(const json& request) {
        json reply = game->Send(request);
        EXPECT_EQ(reply.value("ok", true), false) << request.dump() << " -> " << reply.dump();
        return reply.value("error", "");
    }
    void Place(int pos, int rank) { Ok({{"cmd", "debug"}, {"place", {{"pos", pos}, {"rank", rank}}}}); }
    json State() { return Ok({{"cmd", "state"}}); }
    // Builds a whole cell, so comparing against it also fails when a cell gains or loses a key.
    static json Cell(bool isLock, int typeElement, const char* kind) {
        return {{"isLock", isLock}, {"typeElement", typeElement}, {"kind", kind}};
    }

    // Declared before game, so it is destroyed after it: the process has ended by the time its
    // folder is removed.
    TempFolder data;
    std::unique_ptr<DriverProcess> game;
};

// Two rank-2 elements give one of rank 3, at the position dropped on. For the emptied cell only
// isLock and kind are checked, not the typeElement it is left with.
TEST_F(BoardScript, TwoEqualElementsMergeIntoTheNextRank) {
    Place(0, 2);
    Place(1, 2);
    Ok({{"cmd", "drag"}, {"from", 0}, {"to", 1}});
    const json s = State();
    EXPECT_EQ(s["board"][1], Cell(true, 3, "element"));
    EXPECT_EQ(s["board"][0]["isLock"], false);
    EXPECT_EQ(s["board"][0]["kind"], "none");
    EXPECT_EQ(s["stackElements"], json::array({{{"pos", 1}, {"rank", 3}}}));
    EXPECT_EQ(s["log_errors"], json::array());
}

TEST_F(BoardScript, DifferentRanksSwapAndADropOnAFreePointMoves) {
    Place(0, 2);
    Place(1, 5);
    Ok({{"cmd", "drag"}, {"from", 0}, {"to", 1}});
    json s = State();
    EXPECT_EQ(s["board"][0], Cell(true, 5, "element"));
    EXPECT_EQ(s["board"][1], Cell(true, 2, "element"));

    // Dropped a little off position 3's centre: it snaps there.
    Ok({{"cmd", "drag"}, {"from", 1}, {"x", 3.3}, {"y", 4.6}});
    s = State();
    EXPECT_EQ(s["board"][3], Cell(true, 2, "element"));
    EXPECT_EQ(s["board"][1]["isLock"], false);
    // A tap picks up and puts back.
    Ok({{"cmd", "tap"}, {"pos", 3}});
    // s was taken before the tap, so this compares the whole board, not just position 3.
    EXPECT_EQ(State()["board"], s["board"]);
}

TEST_F(BoardScript, SixteenElementsHaltTheSpawnBarUntilAMerge) {
    // Positions 0 to 13 get rank 1, and 14 and 15 get rank 0, a pair kept for the merge below.
    // Four of the 20 positions stay free, so the halt comes from the count of 16 and not from a
    // lack of room.
    for (int pos = 0; pos < 16; ++pos) Place(pos, pos < 14 ? 1 : 0);
    Ok({{"cmd", "step"}, {"frames", 1}});
    const json before = State();
    Ok({{"cmd", "advance"}, {"seconds", 45}});
    const json held = State();
    EXPECT_EQ(held["spawnBar"], before["spawnBar"]);
    EXPECT_EQ(held["especialTimer"], before["especialTimer"]);
    EXPECT_EQ(held["stackElements"].size(), 16u);

    Ok({{"cmd", "drag"}, {"from", 14}, {"to", 15}});
    Ok({{"cmd", "advance"}, {"seconds", 1}});
    const json running = State();
    EXPECT_EQ(running["stackElements"].size(), 15u);
    // The bar falls as it runs, so a smaller value shows that it moves again once the merge has
    // brought 16 elements down to 15.
    EXPECT_LT(running["spawnBar"].get<double>(), held["spawnBar"].get<double>());
}

TEST_F(BoardScript, ElementsArriveAtLevelZeroAndTheMoneyTicksByTheirIncome) {
    Ok({{"cmd", "advance"}, {"seconds", 20.1}});
    json s = State();
    // Fatal, unlike the other checks, because the next line indexes the first element.
    ASSERT_EQ(s["stackElements"].size(), 1u);
    EXPECT_EQ(s["stackElements"][0]["rank"], 0);
    const double base = s["balance"]["baseMoneyCost"].get<double>();
    // Money is held as value times ten to the power log: 1.25 with log 4 is 12500.
    const double before = s["money"]["value"].get<double>() * std::pow(10, s["money"]["log"].get<int>());
    Ok({{"cmd", "advance"}, {"seconds", 10}});  // two ticks of one rank-0 element
    s = State();
    const double after = s["money"]["value"].get<double>() * std::pow(10, s["money"]["log"].get<int>());
    EXPECT_NEAR(after - before, 2 * base, 1e-3);
    EXPECT_EQ(s["labels"]["moneyScoresText"], s["money"]["text"]);
}

// Money as a plain double, and what one tick pays for the elements a state lists.
double Amount(const json& money) { return money["value"].get<double>() * std::pow(10, money["log"].get<int>()); }
// Adds baseMoneyCost times moneyCoaf to the power of the rank for each listed element. Rank 0 pays
// just the base, as the power is then 1; ranks 2, 4 and 7 pay base * (c^2 + c^4 + c^7).
double TickPay(const json& state) {
    double pay = 0;
    for (const json& e : state["stackElements"]) {
        pay += state["balance"]["baseMoneyCost"].get<double>() *
               std::pow(state["balance"]["moneyCoaf"].get<double>(), e["rank"].get<int>());
    }
    return pay;
}

TEST_F(BoardScript, ARestartKeepsTheBoardAndTheMoney) {
    Place(0, 2);
    Place(6, 7);
    Place(13, 4);
    // Sets 12500, so the relative tolerance of 1e-5 used below allows a difference of about 0.125.
    Ok({{"cmd", "debug"}, {"money", {{"value", 1.25}, {"log", 4}}}});
    const json before = State();
    Ok({{"cmd", "restart"}});
    game->ReachMainMenu();
    Ok({{"cmd", "step"}, {"frames", 1}});
    const json after = State();
    EXPECT_EQ(after["board"], before["board"]);
    // The relaunch's first tick has paid for the loaded board already.
    EXPECT_NEAR(Amount(after["money"]), Amount(before["money"]) + TickPay(after), 1e-5 * Amount(after["money"]));
    EXPECT_EQ(after["stackElements"].size(), 3u);
}

TEST_F(BoardScript, ACrashLosesNothingATickHadSaved) {
    Place(2, 3);
    Place(9, 3);
    // Long enough for one five-second tick, with half a second to spare before the crash.
    Ok({{"cmd", "advance"}, {"seconds", 5.5}});
    const json before = State();
    Ok({{"cmd", "crash"}});
    game->ReachMainMenu();
    Ok({{"cmd", "step"}, {"frames", 1}});
    const json after = State();
    EXPECT_EQ(after["board"], before["board"]);
    EXPECT_NEAR(Amount(after["money"]), Amount(before["money"]) + TickPay(after), 1e-5 * Amount(after["money"]));
}

TEST_F(BoardScript, PressingTheTapButtonHurriesTheNextElement) {
    const double before = State()["especialTimer"];
    Ok({{"cmd", "press"}, {"op", "GameController.SpawnElementTimeReduction"}});
    // One press takes half a second off. The exact match also relies on neither the press nor the
    // state request moving the clock.
    EXPECT_DOUBLE_EQ(State()["especialTimer"].get<double>(), before - 0.5);
    EXPECT_NE(Refused({{"cmd", "press"}, {"op", "GameUI.NoSuchWindow"}}).find("no button bound to GameUI.NoSuchWindow"),
              std::string::npos);
    EXPECT_NE(Refused({{"cmd", "press"}, {"op", 3}}).find("op"), std::string::npos);
}

// The bad values sit just outside the limits where there is one: position 20 after 19, rank 24
// after 23. A drag with both "to" and "x" and a tap with no target are refused with the same
// "either" wording. Only the board is compared at the end, not the money.
TEST_F(BoardScript, BadBoardRequestsAreRefusedAndChangeNothing) {
    const json before = State();
    EXPECT_NE(
        Refused({{"cmd", "drag"}, {"from", 20}, {"to", 1}}).find("from: expected a board position 0 to 19"),
        std::string::npos);
    EXPECT_NE(Refused({{"cmd", "drag"}, {"from", 1}, {"to", 2}, {"x", 1}}).find("either"), std::string::npos);
    EXPECT_NE(Refused({{"cmd", "tap"}}).find("either"), std::string::npos);
    EXPECT_NE(Refused({{"cmd", "debug"}, {"place", {{"pos", 0}, {"rank", 24}}}})
                  .find("rank: ranks go from 0 to 23"),
              std::string::npos);
    EXPECT_NE(Refused({{"cmd", "debug"}, {"place", {{"pos", 0}}}}).find("place"), std::string::npos);
    EXPECT_NE(Refused({{"cmd", "debug"}, {"money", {{"value", "lots"}, {"log", 0}}}}).find("money.value"),
              std::string::npos);
    EXPECT_NE(Refused({{"cmd", "debug"}, {"event", "dragon"}}).find("event: expected gift, pickup"),
              std::string::npos);
    EXPECT_EQ(State()["board"], before["board"]);
}

}  // namespace
}  // namespace mi::e2e

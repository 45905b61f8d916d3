// The thief and its fight through the real binary: the first thief at 1000 money, caught
// and beaten with swipes, or let go until the clock runs out; the board plays on after.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <fstream>
#include <memory>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

class BossScript : public ::testing::Test {
protected:
    void SetUp() override {
        // Past the tutorial, and the first thief not yet sent.
        std::ofstream(data.path() / "save.json") << R"({"isTutorial": false})";
        game = std::make_unique<DriverProcess>(data.path(), std::vector<std::string>{"--seed", "7"});
        game->ReachMainMenu();
        Ok({{"cmd", "step"}, {"frames", 1}});
        Ok({{"cmd", "debug"}, {"place", {{"pos", 0}, {"rank", 5}}}});
    }
    json Ok(const json& request) {
        json reply = game->Send(request);
        EXPECT_EQ(reply.value("ok", false), true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    json State() { return Ok({{"cmd", "state"}}); }
    void SetMoney(double value, int log) { Ok({{"cmd", "debug"}, {"money", {{"value", value}, {"log", log}}}}); }
    static double Money(const json& s) { return s["money"]["value"].get<double>() * std::pow(10.0, s["money"]["log"].get<int>()); }

    // Money reaches 1000 for the first time: a thief lands; the player taps it and takes
    // up the fight.
    json CatchTheFirstThief() {
        SetMoney(1, 3);
        Ok({{"cmd", "step"}, {"frames", 2}});
        json s = State();
        EXPECT_EQ(s["thief"], 1);
        int at = -1;
        for (size_t i = 0; i < s["board"].size(); ++i) {
            if (s["board"][i]["kind"] == "thief") at = static_cast<int>(i);
        }
        EXPECT_GE(at, 0) << s["board"].dump();
        Ok({{"cmd", "tap"}, {"pos", at}});
        s = State();
        EXPECT_EQ(s["boss"]["window"], "attack");
        Ok({{"cmd", "press"}, {"op", "GameController.OpenBossWindow"}});
        s = State();
        EXPECT_EQ(s["boss"]["window"], "fight");
        EXPECT_EQ(s["boss"]["health"], s["boss"]["maxHealth"]);
        EXPECT_EQ(s["labels"]["bossTimerText"], ClockText(s["boss"]["bossFightTimer"].get<double>()));
        return s;
    }
    // The fight's clock label for whole seconds under a minute.
    static std::string ClockText(double seconds) {
        const long whole = std::lround(seconds);
        return std::string("TIMER: 00 : ") + (whole < 10 ? "0" : "") + std::to_string(whole);
    }
    // Back and forth across the boss, as a steady swipe goes.
    json StrokeAcross(const json& boss, bool leftToRight) {
        json points = json::array();
        for (int i = 0; i <= 16; ++i) {
            const double t = leftToRight ? i / 16.0 : 1 - i / 16.0;
            points.push_back({boss["x"].get<double>() - 4 + 8 * t, boss["y"].get<double>() + 0.3 * std::sin(i)});
        }
        return Ok({{"cmd", "swipe"}, {"points", points}});
    }

    TempFolder data;
    std::unique_ptr<DriverProcess> game;
};

TEST_F(BossScript, SwipesEmptyTheHealthBarAndPayATenthOfTheMoney) {
    json s = CatchTheFirstThief();
    const double money = Money(s);
    const int full = s["boss"]["maxHealth"].get<int>();
    int strokes = 0;
    int cut = 0;
    while (s["boss"]["window"] == "fight" && strokes < 100) {
        StrokeAcross(s["boss"], strokes % 2 == 0);
        ++strokes;
        s = State();
        if (strokes == 1) cut = full - s["boss"]["health"].get<int>();
    }
    EXPECT_EQ(s["boss"]["window"], "win");
    EXPECT_LE(s["boss"]["health"].get<int>(), 0);
    // One cut a stroke, each as deep as the first.
    ASSERT_GT(cut, 0);
    EXPECT_EQ(strokes, (full + cut - 1) / cut);
    EXPECT_NEAR(Money(s), money * 1.1, money * 1e-4);
    EXPECT_EQ(s["analytics"].back(), "[Геймплей] [Вор] Напал вор: победил");
    Ok({{"cmd", "press"}, {"op", "GameController.CloseBossWindow"}});
    s = State();
    EXPECT_EQ(s["boss"]["window"], "none");
    EXPECT_EQ(s["thief"], 0);
    EXPECT_EQ(s["isBossFight"], false);
    // The board plays on: the next ticks pay again.
    const double after = Money(s);
    Ok({{"cmd", "advance"}, {"seconds", 5.1}});
    EXPECT_GT(Money(State()), after);
    EXPECT_EQ(State()["log_errors"], json::array());
}

TEST_F(BossScript, LettingTheClockRunOutCostsThePenaltyShare) {
    json s = CatchTheFirstThief();
    const double money = Money(s);
    const double clock = s["boss"]["bossFightTimer"].get<double>();
    // The clock waits for the blade's first touch: a player who looks away has not lost.
    Ok({{"cmd", "advance"}, {"seconds", 20}});
    s = State();
    ASSERT_EQ(s["boss"]["window"], "fight");
    EXPECT_DOUBLE_EQ(s["boss"]["bossFightTimer"].get<double>(), clock);
    EXPECT_EQ(s["labels"]["bossTimerText"], ClockText(clock));
    Ok({{"cmd", "tap"}, {"x", 0}, {"y", 6.5}});  // beside the boss: no cut
    Ok({{"cmd", "advance"}, {"seconds", clock + 0.1}});
    s = State();
    EXPECT_EQ(s["boss"]["window"], "lose");
    EXPECT_NEAR(Money(s), money * 0.9, money * 1e-4);
    EXPECT_EQ(s["analytics"].back(), "[Вор] Напал вор: проиграл");
    Ok({{"cmd", "press"}, {"op", "GameController.CloseLoseBossWindow"}});
    s = State();
    EXPECT_EQ(s["boss"]["window"], "none");
    EXPECT_EQ(s["thief"], 0);
    const double after = Money(s);
    Ok({{"cmd", "advance"}, {"seconds", 5.1}});
    EXPECT_GT(Money(State()), after);
}

TEST_F(BossScript, BadSwipesAreRefused) {
    for (const json& points : {json(nullptr), json::array(), json::array({json::array({1})}),
                               json::array({json::array({"a", 1})}), json::array({json::array({1e9, 0})})}) {
        const json reply = game->Send({{"cmd", "swipe"}, {"points", points}});
        EXPECT_EQ(reply["ok"], false) << points.dump();
        EXPECT_NE(reply.value("error", ""), "") << points.dump();
    }
}

}  // namespace
}  // namespace mi::e2e

// The shop and the boosters through the real binary and its windows, as a player uses them:
// buttons pressed by what they call, the demo advertisement sat through on the game's own
// clock, the money ticks read from the state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

bool Shows(const json& state, const std::string& field) {
    const json& shown = state["shown"];
    return std::find(shown.begin(), shown.end(), field) != shown.end();
}

double Money(const json& state) { return state["money"]["value"].get<double>() * std::pow(10.0, state["money"]["log"].get<int>()); }

class ShopScript : public ::testing::Test {
protected:
    void SetUp() override {
        // Later play, with the first thief already met and no event to interrupt the money.
        std::ofstream(data.path() / "save.json") << R"({"isTutorial": false, "isNotFirstBossFight": true})";
        std::ofstream(data.path() / "quiet.json") << R"({"main_scene": {"gameController": {
            "surpriceProbability": [-1, -1], "happyTimeProbability": -1, "piggyProbability": -1,
            "bossProbability": -1}}})";
        game = std::make_unique<DriverProcess>(
            data.path(), std::vector<std::string>{"--ads", "demo", "--config", (data.path() / "quiet.json").string()});
        game->ReachMainMenu();
        Ok({{"cmd", "step"}, {"frames", 2}});
    }

    json Ok(const json& request) {
        json r = game->Send(request);
        EXPECT_EQ(r["ok"], true) << request.dump() << " -> " << r.dump();
        return r;
    }
    json State() { return Ok({{"cmd", "state"}}); }
    // The money one tick pays, over the ticks of `seconds`.
    double TickPay(double seconds) {
        const json before = State();
        Ok({{"cmd", "advance"}, {"seconds", seconds}});
        const json after = State();
        const auto ticks = after["profile"]["ticksPaid"].get<double>() - before["profile"]["ticksPaid"].get<double>();
        EXPECT_GT(ticks, 0);
        return ticks > 0 ? (Money(after) - Money(before)) / ticks : 0;
    }
    void Press(const std::string& op) { Ok({{"cmd", "press"}, {"op", op}}); }
    void Press(const std::string& op, int arg) { Ok({{"cmd", "press"}, {"op", op}, {"arg", arg}}); }

    TempFolder data;
    std::unique_ptr<DriverProcess> game;
};

TEST_F(ShopScript, ABoughtUpgradeCostsItsPriceRaisesTheNextByItsFactorAndShortensTheSpawnTime) {
    Ok({{"cmd", "debug"}, {"money", {{"value", 1}, {"log", 3}}}});
    Ok({{"cmd", "advance"}, {"seconds", 5.1}});  // a money tick lets the buy buttons follow the money
    Press("GameUI.OpenBonusWindow");
    json s = State();
    ASSERT_TRUE(Shows(s, "bonusWindow"));
    const double before = Money(s);
    EXPECT_EQ(s["labels"]["bonusPriceTexts[0]"], "30");
    EXPECT_EQ(s["labels"]["bonusLevelTexts[0]"], "LVL0");

    Press("BonusController.BonusTimeSpawn", 0);
    s = State();
    EXPECT_NEAR(Money(s), before - 30, 1e-3);
    EXPECT_EQ(s["upgrades"]["levels"][0], 1);
    EXPECT_EQ(s["labels"]["bonusLevelTexts[0]"], "LVL1");
    // 30 x 1.3: the next level costs the factor more.
    EXPECT_NEAR(s["upgrades"]["prices"][0]["value"].get<double>() * 10, 39, 1e-3);
    EXPECT_EQ(s["especialTimerMax"], 19.0);
    const json analytics = s["analytics"];
    EXPECT_EQ(analytics.back(), "[Геймплей] [УИ] Прокачка: Время спавна - получен уровень 1");

    // The level and the shorter period are there after a restart.
    Ok({{"cmd", "restart"}});
    game->ReachMainMenu();
    Ok({{"cmd", "step"}, {"frames", 2}});
    s = State();
    EXPECT_EQ(s["upgrades"]["levels"][0], 1);
    EXPECT_EQ(s["especialTimerMax"], 19.0);
    EXPECT_EQ(s["log_errors"], json::array());
}

TEST_F(ShopScript, ADemoAdvertisementWatchedToTheEndDoublesTheMoneyTickForTwoMinutes) {
    // Sixteen elements: generation pauses, so every tick pays the same unless a booster acts.
    for (int pos = 0; pos < 16; ++pos) Ok({{"cmd", "debug"}, {"place", {{"pos", pos}, {"rank", 3}}}});
    const double single = TickPay(11);
    Press("GameUI.OpenTimeBonusWindow");
    ASSERT_TRUE(State()["ads"]["ready"]);  // the stand-in has loaded
    Press("BonusController.ActivateMoneyBonus");
    json s = State();
    ASSERT_EQ(s["ads"]["showing"], true);
    EXPECT_EQ(s["boosters"]["money"]["effect"], false);
    Ok({{"cmd", "advance"}, {"seconds", 6.5}});  // sat through to the end
    s = State();
    EXPECT_EQ(s["ads"]["showing"], false);
    ASSERT_EQ(s["boosters"]["money"]["effect"], true);
    EXPECT_EQ(s["isMoneyBonus"], true);
    EXPECT_TRUE(Shows(s, "activateWindowMoney"));
    EXPECT_TRUE(Shows(s, "timerMoneyBonusObject"));
    EXPECT_FALSE(Shows(s, "advertisingMoney"));
    EXPECT_EQ(s["analytics"].back(), "[Геймплей] Использован усилитель: удвоение дохода");
    Press("Hide.activateWindowMoney");

    EXPECT_NEAR(TickPay(11), 2 * single, single * 1e-3);
    // Past the effect's 120 s the tick pays single again; the cooldown still runs.
    Ok({{"cmd", "advance"}, {"seconds", 110}});
    s = State();
    EXPECT_EQ(s["boosters"]["money"]["effect"], false);
    EXPECT_EQ(s["boosters"]["money"]["cooldown"], true);
    EXPECT_NEAR(TickPay(11), single, single * 1e-3);

    // The cooldown (299 s from the start) ends: the button comes back and the marker shows.
    EXPECT_FALSE(Shows(State(), "bonusTimeAttantion"));
    Press("GameUI.CloseTimeBonusWindow");
    Ok({{"cmd", "advance"}, {"seconds", 170}});
    s = State();
    EXPECT_EQ(s["boosters"]["money"]["cooldown"], false);
    EXPECT_TRUE(Shows(s, "bonusTimeAttantion"));
    Press("GameUI.OpenTimeBonusWindow");
    s = State();
    EXPECT_FALSE(Shows(s, "bonusTimeAttantion"));
    EXPECT_TRUE(Shows(s, "advertisingMoney"));
    EXPECT_EQ(s["log_errors"], json::array());
}

TEST_F(ShopScript, ADemoAdvertisementClosedEarlyGrantsNothing) {
    Ok({{"cmd", "advance"}, {"seconds", 3}});
    Press("GameUI.OpenTimeBonusWindow");
    Press("BonusController.ActivateBonusMaxTimeSpawn");
    ASSERT_EQ(State()["ads"]["showing"], true);
    Ok({{"cmd", "advance"}, {"seconds", 2}});
    Press("AdService.CloseAd");
    const json s = State();
    EXPECT_EQ(s["ads"]["showing"], false);
    EXPECT_EQ(s["boosters"]["spawn"]["effect"], false);
    EXPECT_EQ(s["boosters"]["spawn"]["cooldown"], false);
    EXPECT_TRUE(Shows(s, "advertisingMaxSpawn"));
}

}  // namespace
}  // namespace mi::e2e

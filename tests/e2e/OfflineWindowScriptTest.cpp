// The offline-money window through the real binary: the game closed for two minutes, the
// device clock moved by the driver, the window shown on return and answered with its own
// buttons, the money credited and the offer's event texts in order.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

const std::string kClosed = "[Оффер] Удвоение оффлайн добычи: закрыл";
const std::string kDoubled = "[Оффер] Удвоение оффлайн добычи: принял";

double Amount(const json& big) { return big["value"].get<double>() * std::pow(10.0, big["log"].get<int>()); }

bool Lists(const json& names, const std::string& name) {
    for (const json& n : names) {
        if (n == name) return true;
    }
    return false;
}

class OfflineWindowScript : public ::testing::Test {
protected:
    json Ok(const json& request) {
        json reply = game->Send(request);
        EXPECT_EQ(reply.value("ok", false), true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    // A game played a moment, closed for `seconds`, opened again. Quitting saves the device
    // clock's time; the network tracker keeps its time only when the game loses focus, so
    // the device clock's measurement is the one offered.
    json ClosedFor(double seconds) {
        std::ofstream(data.path() / "save.json") << json({{"isTutorial", false}}).dump();
        game = std::make_unique<DriverProcess>(data.path());
        game->ReachMainMenu();
        Ok({{"cmd", "step"}, {"frames", 30}});
        Ok({{"cmd", "restart"}});
        Ok({{"cmd", "clock"}, {"advance", seconds}});
        game->ReachMainMenu();
        Ok({{"cmd", "step"}, {"frames", 5}});
        return Ok({{"cmd", "state"}});
    }

    TempFolder data;
    std::unique_ptr<DriverProcess> game;
};

TEST_F(OfflineWindowScript, TwoMinutesAwayAreOfferedAndTheWindowSaysHowMuch) {
    const json s = ClosedFor(120);
    ASSERT_EQ(s["offline"]["shown"], true) << game->Log();
    EXPECT_TRUE(Lists(s["shown"], "moneyOfflineOffer"));
    // One unit of money a second away.
    EXPECT_EQ(s["offline"]["text"], "+120");
    EXPECT_EQ(s["labels"]["moneyOfferText"], "+120");
    EXPECT_NEAR(Amount(s["offline"]["countMoney"]), 120, 1e-3);
}

TEST_F(OfflineWindowScript, EachAnswerCreditsItsShareWithTheEventsInOrder) {
    struct Case {
        const char* name;
        json press;
        std::vector<std::string> views;  // how the scripted advertisements end
        double credited;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"doubled by a finished view",
         {{"cmd", "press"}, {"op", "GameUI.RewardButtonMultiplicationMoney"}},
         {"finished"},
         240,
         {kClosed, kDoubled}},
        {"a skipped view pays once",
         {{"cmd", "press"}, {"op", "GameUI.RewardButtonMultiplicationMoney"}},
         {"skipped"},
         120,
         {kClosed}},
        {"taken plainly",
         {{"cmd", "press"}, {"op", "GameUI.AddMoneyOffline"}, {"arg", 1}},
         {},
         120,
         {kClosed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json before = ClosedFor(120);
        ASSERT_EQ(before["offline"]["shown"], true);
        Ok({{"cmd", "ads"}, {"ready", true}, {"next", c.views}});
        Ok(c.press);
        Ok({{"cmd", "step"}, {"frames", 2}});
        const json after = Ok({{"cmd", "state"}});
        EXPECT_EQ(after["offline"]["shown"], false);
        EXPECT_FALSE(Lists(after["shown"], "moneyOfflineOffer"));
        EXPECT_NEAR(Amount(after["money"]) - Amount(before["money"]), c.credited, 1e-3);
        std::vector<std::string> events;
        for (const json& e : after["analytics"]) {
            if (e == kClosed || e == kDoubled) events.push_back(e);
        }
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(after["log_errors"], json::array());
        game.reset();
    }
}

}  // namespace
}  // namespace mi::e2e

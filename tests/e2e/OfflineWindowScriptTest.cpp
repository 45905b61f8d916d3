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

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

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
    // A game played a moment, closed for `seconds`, opened again. Quitting saves the time of
    // both trackers. On return the device clock's measurement opens the window; the network
    // time's (its service unreachable here, so by the device clock too) follows once its fetch
    // has failed, and its amount replaces the first.
    json ClosedFor(double seconds) {
        std::ofstream(data.path() / "save.json") << json({{"isTutorial", false}}).dump();
        game = std::make_unique<DriverProcess>(data.path());
        game->ReachMainMenu();
        Ok({{"cmd", "step"}, {"frames", 30}});
        Ok({{"cmd", "restart"}});
        Ok({{"cmd", "clock"}, {"advance", seconds}});
        game->ReachMainMenu();
        // One failed fetch a launch.
        for (int i = 0; i < 3000 && Count(game->Log(), "NoConnectionToTimeServer") < 2; ++i) {
            Ok({{"cmd", "step"}, {"frames", 1}});
        }
        Ok({{"cmd", "step"}, {"frames", 2}});
        return Ok({{"cmd", "state"}});
    }

    TempFolder data;
    std::unique_ptr<DriverProcess> game;
};

TEST_F(OfflineWindowScript, TwoMinutesAwayAreOfferedAndTheWindowSaysHowMuch) {
    const json s = ClosedFor(120);
    ASSERT_EQ(s["offline"]["shown"], true) << game->Log();
    EXPECT_TRUE(Lists(s["shown"], "moneyOfflineOffer"));
    // One unit of money a second away by the device clock, then the network time's 1.8 K for
    // anything under half an hour in its place.
    const std::string log = game->Log();
    const size_t device = log.find("offline money offered: +120\n");
    ASSERT_NE(device, std::string::npos) << log;
    EXPECT_NE(log.find("offline money offered: +1.8 K\n", device), std::string::npos) << log;
    EXPECT_EQ(s["offline"]["text"], "+1.8 K");
    EXPECT_EQ(s["labels"]["moneyOfferText"], "+1.8 K");
    EXPECT_NEAR(Amount(s["offline"]["countMoney"]), 1800, 1e-3);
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
         3600,
         {kClosed, kDoubled}},
        {"a skipped view pays once",
         {{"cmd", "press"}, {"op", "GameUI.RewardButtonMultiplicationMoney"}},
         {"skipped"},
         1800,
         {kClosed}},
        {"taken plainly",
         {{"cmd", "press"}, {"op", "GameUI.AddMoneyOffline"}, {"arg", 1}},
         {},
         1800,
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

// Time away through the real binary: the device clock moved by the driver, restarts and
// focus changes, a time service of the test's own, and the call-back notification.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <regex>

#include "e2e/DriverProcess.h"
#include "platform/net/LocalHttpServer.h"

namespace mi::e2e {
namespace {

using test::HttpReply;

json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

class TimeAway : public ::testing::Test {
protected:
    void Start(json save = {{"isTutorial", false}}, std::vector<std::string> extra = {}) {
        std::ofstream(data.path() / "save.json") << save.dump();
        game = std::make_unique<DriverProcess>(data.path(), std::move(extra));
        game->ReachMainMenu();
        Ok({{"cmd", "step"}, {"frames", 2}});
    }
    json Ok(const json& request) {
        json reply = game->Send(request);
        EXPECT_EQ(reply.value("ok", false), true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    // Quits, moves the device clock, launches again and lets the trackers measure.
    json AwayFor(double seconds) {
        Ok({{"cmd", "restart"}});
        Ok({{"cmd", "clock"}, {"advance", seconds}});
        // The restart already built the logo on the old clock; the board measures on the new.
        game->ReachMainMenu();
        Ok({{"cmd", "step"}, {"frames", 5}});
        return Ok({{"cmd", "state"}});
    }
    json Saved() {
        Ok({{"cmd", "step"}, {"frames", 1}});
        return ReadJson(data.path() / "save.json");
    }

    TempFolder data;
    std::unique_ptr<DriverProcess> game;
};

TEST_F(TimeAway, MoreThanAHundredSecondsAwayIsOffered) {
    Start();
    EXPECT_EQ(Ok({{"cmd", "state"}})["offline"]["shown"], false) << "a first launch has no time away";
    const json at100 = AwayFor(100);
    EXPECT_EQ(at100["offline"]["shown"], false);
    const json at101 = AwayFor(101);
    ASSERT_EQ(at101["offline"]["shown"], true);
    EXPECT_NEAR(at101["offline"]["countMoney"]["value"].get<double>() *
                    std::pow(10, at101["offline"]["countMoney"]["log"].get<int>()),
                101, 0.5);
    EXPECT_EQ(at101["offline"]["text"], "+101");
}

TEST_F(TimeAway, TheOfferIsCapped) {
    Start();
    const json s = AwayFor(30.0 * 24 * 3600);  // a month: 2.6 m by the second, over the 1 m cap
    ASSERT_EQ(s["offline"]["shown"], true);
    EXPECT_EQ(s["offline"]["countMoney"], json({{"value", 1.0}, {"log", 6}}));
}

TEST_F(TimeAway, TheClockSetBackOrASavedTimeInTheFuturePaysNothing) {
    Start();
    const json back = AwayFor(-3600);
    EXPECT_EQ(back["offline"]["shown"], false);
    EXPECT_EQ(back["log_errors"], json::array());
    // The earlier time became the new reference: an hour later counts from there.
    const json later = AwayFor(200);
    EXPECT_EQ(later["offline"]["shown"], true);
    EXPECT_EQ(later["offline"]["text"], "+200");

    Ok({{"cmd", "quit"}});
    json save = ReadJson(data.path() / "save.json");
    save["savedData"] = "2999-01-01T00:00:00.000Z";
    Start(save);
    const json s = Ok({{"cmd", "state"}});
    EXPECT_EQ(s["offline"]["shown"], false);
    EXPECT_EQ(s["money"]["value"], 0);
}

TEST_F(TimeAway, ACooldownEndsOnlyWhenTheTimeAwayOutlastsIt) {
    struct Case {
        double away;
        double timer;  // the money cooldown left in the store afterwards
    };
    for (const Case c : {Case{300, 600}, Case{601, 0}}) {
        SCOPED_TRACE(c.away);
        // Last seen `away` seconds before this launch, a money cooldown of 600 s left.
        const auto seen = std::chrono::system_clock::now() - std::chrono::seconds(static_cast<int>(c.away));
        const std::time_t t = std::chrono::system_clock::to_time_t(seen);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", std::gmtime(&t));
        Start({{"isTutorial", false},
               {"savedData", text},
               {"isActiveMoneyBonus", true},
               {"timerMoneyBonus", 600.0},
               {"isActiveReputationBonus", true},
               {"timerReputationBonus", 900.0}});
        // The boosters' own save writes their running state over the store afterwards, so
        // what the measurement stored is read from its log lines.
        const std::string log = game->Log();
        // The launch reads the wall clock a moment after the test wrote the time: on a busy
        // machine a second or two more may have passed, never less.
        std::smatch measured;
        ASSERT_TRUE(std::regex_search(log, measured, std::regex("time away ([0-9]+)"))) << log;
        const double away = std::stod(measured[1].str());
        EXPECT_GE(away, c.away);
        EXPECT_LT(away, c.away + 30);
        EXPECT_NE(log.find("money booster cooldown left " + std::to_string(static_cast<int>(c.timer)) + " s"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("reputation booster cooldown left 900 s"), std::string::npos)
            << "900 s left outlasts both spans";
        game.reset();
    }
}

TEST_F(TimeAway, TheFirstGameStoresZeroCooldownsAndIsOfferedNothing) {
    Start({{"isTutorial", true}, {"timerMoneyBonus", 250.0}, {"isActiveMoneyBonus", true}});
    const json s = AwayFor(5000);
    EXPECT_EQ(s["offline"]["shown"], false);
    const json saved = Saved();
    EXPECT_EQ(saved["timerMoneyBonus"], 0.0);
    EXPECT_EQ(saved["timerReputationBonus"], 0.0);
    EXPECT_EQ(saved["timerMaxSpawnBonus"], 0.0);
}

TEST_F(TimeAway, LeavingSchedulesTheCallBackAndTheBoardClearsIt) {
    Start({{"isTutorial", false}}, {"--lang", "EN"});
    EXPECT_EQ(Ok({{"cmd", "state"}})["notifications"], json::array());
    Ok({{"cmd", "focus"}, {"gained", false}});
    const json left = Ok({{"cmd", "state"}});
    ASSERT_EQ(left["notifications"].size(), 1u);
    const json& n = left["notifications"][0];
    EXPECT_EQ(n["id"], 1);
    EXPECT_EQ(n["delay"], 1000);
    EXPECT_EQ(n["title"], "Come back to the game");
    EXPECT_EQ(n["message"], "Your piggy bank is full");
    EXPECT_EQ(n["bigIcon"], "app_icon");
    EXPECT_EQ(n["soundName"], "boing");
    EXPECT_EQ(n["channel"], "default");
    std::ifstream file(data.path() / "notifications.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(json::parse(line)["message"], "Your piggy bank is full");

    // Back within the same scene: still scheduled; only the next entry into the board clears.
    Ok({{"cmd", "focus"}, {"gained", true}});
    EXPECT_EQ(Ok({{"cmd", "state"}})["notifications"].size(), 1u);
    Ok({{"cmd", "restart"}});
    EXPECT_EQ(Ok({{"cmd", "state"}})["notifications"].size(), 1u) << "kept on the device between runs";
    EXPECT_EQ(game->ReachMainMenu()["notifications"], json::array()) << "the board clears them as it comes up";
    std::ifstream cleared(data.path() / "notifications.jsonl");
    EXPECT_FALSE(std::getline(cleared, line));
}

TEST_F(TimeAway, ReturningAfterFocusLossOffersTheTrustedTimeAmount) {
    test::LocalHttpServer server;
    server.Answer("/api.php", {200, "1700000000\n"});
    Start({{"isTutorial", false}}, {"--time-url", server.Url("/api.php")});
    // The first fetch answers over the loopback in real time.
    for (int i = 0; i < 2000 && server.Hits("/api.php") == 0; ++i) Ok({{"cmd", "step"}});
    for (int i = 0; i < 20; ++i) Ok({{"cmd", "step"}});
    Ok({{"cmd", "focus"}, {"gained", false}});
    // The service says ten minutes passed; the device clock agrees.
    server.Answer("/api.php", {200, "1700000600"});
    Ok({{"cmd", "clock"}, {"advance", 600}});
    Ok({{"cmd", "focus"}, {"gained", true}});
    json s;
    for (int i = 0; i < 600; ++i) {
        s = Ok({{"cmd", "state"}});
        if (s["offline"]["text"] == "+1.8 K") break;
        Ok({{"cmd", "step"}, {"frames", 1}});
    }
    ASSERT_EQ(s["offline"]["shown"], true);
    EXPECT_NEAR(s["offline"]["countMoney"]["value"].get<double>(), 1.8, 1e-6) << "under cup seconds pays cup";
    EXPECT_EQ(s["offline"]["countMoney"]["log"], 3);
    EXPECT_EQ(server.Hits("/api.php"), 2);
}

TEST_F(TimeAway, ATimeServiceThatFailsFallsBackOrMeasuresNothing) {
    struct Case {
        const char* name;
        HttpReply reply;
        bool deviceClock;  // false: nothing measured at all
    };
    const Case cases[] = {
        {"error status", {503, "1700000000"}, true},
        {"hang past the timeout", {200, "1700000000", HttpReply::Way::Hang}, true},
        {"slow drip past the timeout", {200, "17000000000000", HttpReply::Way::Drip, 200}, true},
        {"oversized body", {200, std::string(65, '1')}, true},
        {"garbage body", {200, "<html>tea time</html>"}, false},
        {"a fraction", {200, "1700000000.5"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LocalHttpServer server;
        server.Answer("/api.php", c.reply);
        const auto config = data.path() / "qa.json";
        std::ofstream(config) << R"({"settings": {"httpRequestTimeout": 1}})";
        Start({{"isTutorial", false}}, {"--time-url", server.Url("/api.php"), "--config", config.string()});
        // Long enough for the timeout, a frame at a time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < until) Ok({{"cmd", "step"}, {"frames", 1}});
        const std::string log = game->Log();
        EXPECT_EQ(log.find("NoConnectionToTimeServer") != std::string::npos, c.deviceClock) << log;
        EXPECT_EQ(log.find("is not a whole number of seconds") != std::string::npos, !c.deviceClock);
        EXPECT_EQ(Ok({{"cmd", "state"}})["scene"], "MainMenu");
        game.reset();
    }
}

}  // namespace
}  // namespace mi::e2e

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

size_t Count(const std::string& text, std::string_view part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

double Amount(const json& big) { return big["value"].get<double>() * std::pow(10.0, big["log"].get<int>()); }

constexpr std::string_view kNoService = "NoConnectionToTimeServer";
constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;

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
    json Clock(const char* how, double seconds) { return Ok({{"cmd", "clock"}, {how, seconds}}); }
    // Frames, one at a time, until the log holds `count` lines with `part` (the network time
    // answers in real time, over the loopback); false when it never does.
    bool StepUntilLogged(std::string_view part, size_t count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Count(game->Log(), part) < count) {
            if (std::chrono::steady_clock::now() > until) return false;
            Ok({{"cmd", "step"}, {"frames", 1}});
        }
        return true;
    }
    // Quits, moves the device clock ("advance": time passes; "shift": the player changes the
    // clock), launches again and lets both trackers measure: the device clock's at once, the
    // network time's when its fetch is answered (the service unreachable here, so it too
    // goes by the device clock, and its amount replaces the first).
    json AwayFor(double seconds, const char* how = "advance") {
        const size_t answered = Count(game->Log(), kNoService);
        Ok({{"cmd", "restart"}});
        Clock(how, seconds);
        // The restart already built the logo on the old clock; the board measures on the new.
        game->ReachMainMenu();
        EXPECT_TRUE(StepUntilLogged(kNoService, answered + 1)) << game->Log();
        Ok({{"cmd", "step"}, {"frames", 2}});
        return Ok({{"cmd", "state"}});
    }
    // Whatever offer shows is taken, as a player would.
    void TakeAnyOffer() {
        if (Ok({{"cmd", "state"}})["offline"]["shown"] == true) {
            Ok({{"cmd", "press"}, {"op", "GameUI.AddMoneyOffline"}, {"arg", 1}});
        }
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
    // The device clock offers a unit a second; the network time, answered a moment later,
    // replaces it with its own: 1.8 K below half an hour.
    EXPECT_NE(game->Log().find("offline money offered: +101\n"), std::string::npos) << game->Log();
    EXPECT_NEAR(Amount(at101["offline"]["countMoney"]), 1800, 0.5);
    EXPECT_EQ(at101["offline"]["text"], "+1.8 K");
}

TEST_F(TimeAway, TheOfferIsCapped) {
    const TempFolder config;
    const auto file = config.path() / "cap.json";
    std::ofstream(file) << R"({"main_scene": {"offline": {"offlineMoneyCount": {"value": 1, "log": 6}}}})";
    Start({{"isTutorial", false}}, {"--config", file.string()});
    const json s = AwayFor(30.0 * 24 * 3600);  // a month: 2.6 m by the second, over a cap of 1 m
    ASSERT_EQ(s["offline"]["shown"], true);
    EXPECT_EQ(s["offline"]["countMoney"], json({{"value", 1.0}, {"log", 6}}));
}

TEST_F(TimeAway, AClockSetBackIsNotBelievedAndNeverBecomesTheMoment) {
    Start();
    const json back = AwayFor(-kHour, "shift");
    EXPECT_EQ(back["offline"]["shown"], false);
    EXPECT_EQ(back["log_errors"], json::array());
    // Still an hour behind when the game was last seen: 200 s later pays nothing either, as
    // the earlier time never became the moment to count from.
    EXPECT_EQ(AwayFor(200)["offline"]["shown"], false);
    // The clock put right, only the time since the last quit counts.
    Clock("shift", kHour);
    const json right = AwayFor(150);
    EXPECT_EQ(right["offline"]["shown"], true);
    EXPECT_NE(game->Log().find("offline money offered: +150\n"), std::string::npos) << game->Log();

    // A save whose times lie in the future pays nothing, then or later.
    Ok({{"cmd", "quit"}});
    json save = ReadJson(data.path() / "save.json");
    save["savedData"] = "2200-01-01T00:00:00.000Z";
    save["dataMainMenu"] = "7258118400000";
    save["moneyScores"] = {{"value", 0}, {"log", 0}};
    Start(save);
    ASSERT_TRUE(StepUntilLogged(kNoService, 1));
    EXPECT_EQ(Ok({{"cmd", "state"}})["offline"]["shown"], false);
    EXPECT_EQ(AwayFor(200)["offline"]["shown"], false) << game->Log();
    EXPECT_EQ(Ok({{"cmd", "state"}})["money"]["value"], 0);
}

TEST_F(TimeAway, LeavingAndComingBackPaysNoMoreThanTheTimeThatPassed) {
    struct Case {
        const char* name;
        bool service;  // a time service of the test's own, else the device clock alone
        double shift;  // the clock moved by the player while away (and back after)
    };
    const Case cases[] = {
        {"a time service thirty days further at every answer", true, 0},
        {"the device clock ten years on while away, set back after", false, 10 * 365 * kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LocalHttpServer server;
        int64_t answer = 1'700'000'000;
        server.Answer("/api.php", {200, std::to_string(answer)});
        std::vector<std::string> extra;
        if (c.service) extra = {"--time-url", server.Url("/api.php")};
        Start({{"isTutorial", false}}, extra);
        const auto answered = [&] { return c.service ? server.Hits("/api.php") : Count(game->Log(), kNoService); };
        const auto waitForAnswer = [&](size_t count) {
            for (int i = 0; i < 3000 && answered() < count; ++i) Ok({{"cmd", "step"}, {"frames", 1}});
            Ok({{"cmd", "step"}, {"frames", 2}});
        };
        waitForAnswer(1);
        for (int cycle = 0; cycle < 10; ++cycle) {
            Ok({{"cmd", "focus"}, {"gained", false}});
            answer += static_cast<int64_t>(30 * kDay);
            server.Answer("/api.php", {200, std::to_string(answer)});
            Clock("shift", c.shift);
            Clock("advance", 1);
            const size_t before = answered();
            Ok({{"cmd", "focus"}, {"gained", true}});
            waitForAnswer(before + 1);
            TakeAnyOffer();
            Clock("shift", -c.shift);
        }
        const json s = Ok({{"cmd", "state"}});
        // Each offer would have paid the cap of 1 m.
        EXPECT_LT(Amount(s["money"]), 1000) << "ten seconds away in all pay nothing";
        EXPECT_EQ(Count(game->Log(), "offline money offered"), 0u) << game->Log();
        game.reset();
    }
}

TEST_F(TimeAway, EveryQuitAndEveryOfferTakenMovesTheMomentToNow) {
    Start();
    // A minute and more of play (time passing for the device while the game runs), a quit,
    // half a minute away: only the half minute counts.
    Clock("advance", 78);
    EXPECT_EQ(AwayFor(30)["offline"]["shown"], false);
    EXPECT_NE(game->Log().find("time away 30 s"), std::string::npos) << game->Log();
    EXPECT_EQ(game->Log().find("time away 108 s"), std::string::npos) << game->Log();

    // Once the game has lost focus the network time has a moment of its own too. Each
    // relaunch three hours on pays three hours (2.5 a second), not all the hours since.
    Ok({{"cmd", "focus"}, {"gained", false}});
    Ok({{"cmd", "focus"}, {"gained", true}});
    double money = Amount(Ok({{"cmd", "state"}})["money"]);
    for (int relaunch = 0; relaunch < 3; ++relaunch) {
        SCOPED_TRACE(relaunch);
        const json s = AwayFor(3 * kHour);
        ASSERT_EQ(s["offline"]["shown"], true);
        EXPECT_EQ(s["offline"]["text"], "+27 K");
        Ok({{"cmd", "press"}, {"op", "GameUI.AddMoneyOffline"}, {"arg", 1}});
        money += 27000;
        EXPECT_NEAR(Amount(Ok({{"cmd", "state"}})["money"]), money, 1);
        Clock("advance", 20);
    }
}

TEST_F(TimeAway, AnOfferTakenBeforeTheOtherTrackerAnswersIsNotPaidAgain) {
    // The network time answers only when its request times out (then by the device clock),
    // long after the device clock's offer was taken.
    test::LocalHttpServer server;
    server.Answer("/api.php", {200, "1700000000", HttpReply::Way::Hang});
    const auto config = data.path() / "qa.json";
    std::ofstream(config) << R"({"settings": {"httpRequestTimeout": 1}})";
    Start({{"isTutorial", false}}, {"--time-url", server.Url("/api.php"), "--config", config.string()});
    ASSERT_TRUE(StepUntilLogged(kNoService, 1));
    Ok({{"cmd", "focus"}, {"gained", false}});
    Clock("advance", kDay);
    Ok({{"cmd", "focus"}, {"gained", true}});
    const json offered = Ok({{"cmd", "state"}});
    ASSERT_EQ(offered["offline"]["shown"], true);
    EXPECT_EQ(offered["offline"]["text"], "+86.4 K");
    Ok({{"cmd", "press"}, {"op", "GameUI.AddMoneyOffline"}, {"arg", 1}});
    ASSERT_TRUE(StepUntilLogged(kNoService, 2));
    Ok({{"cmd", "step"}, {"frames", 2}});
    const json s = Ok({{"cmd", "state"}});
    EXPECT_EQ(s["offline"]["shown"], false) << "the day away was paid already";
    EXPECT_EQ(Count(game->Log(), "offline money offered"), 1u) << game->Log();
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
        // Until the fetch has ended one way or the other (the timeout is a second), a frame at
        // a time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const auto ended = [&] {
            const std::string log = game->Log();
            return log.find(kNoService) != std::string::npos || log.find("is not a whole number of seconds") != std::string::npos;
        };
        while (!ended() && std::chrono::steady_clock::now() < until) Ok({{"cmd", "step"}, {"frames", 1}});
        Ok({{"cmd", "step"}, {"frames", 2}});
        const std::string log = game->Log();
        EXPECT_EQ(log.find(kNoService) != std::string::npos, c.deviceClock) << log;
        EXPECT_EQ(log.find("is not a whole number of seconds") != std::string::npos, !c.deviceClock);
        EXPECT_EQ(Ok({{"cmd", "state"}})["scene"], "MainMenu");
        game.reset();
    }
}

}  // namespace
}  // namespace mi::e2e

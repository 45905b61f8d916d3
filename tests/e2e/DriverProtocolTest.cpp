// The framing of the automation protocol, through the real binary: one reply per request,
// in order, refusals that leave the game answering, and nothing else on stdout.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

// One scripted line and the verdict its reply must carry. The error text is matched as a
// substring, so an entry names only the part that identifies the refusal and leaves it empty when
// the request is accepted.
struct Exchange {
    std::string line;
    bool ok;
    std::string errorPart;  // expected inside "error" when !ok
};

// Requests carry no id, so replies are matched by position alone: a request left unanswered or
// answered twice shifts every later pair and shows up as a wrong verdict further down.
TEST(DriverProtocol, EveryRequestGetsOneReplyInOrderAndRefusalsKeepItAnswering) {
    // The frame count checked after the loop depends on this list: the one accepted step asks for
    // 2 frames and each refused step must run none. The entry with 100000 nested brackets is
    // well-formed JSON, so it has to pass the parser and be refused for its type, with the value
    // shortened in the message.
    const std::vector<Exchange> script = {
        {R"({"cmd":"state"})", true, ""},
        {R"({"cmd":"step","frames":2})", true, ""},
        {R"(this is not json)", false, "malformed JSON"},
        {R"({"cmd":"step")", false, "malformed JSON"},
        {R"([1,2,3])", false, "expected a JSON object"},
        {R"({"frames":3})", false, "missing \"cmd\""},
        {R"({"cmd":7})", false, "\"cmd\" must be a string"},
        {R"({"cmd":"fly"})", false, "unknown command \"fly\""},
        {R"({"cmd":"step","frames":"ten"})", false, "frames: expected a whole number"},
        {R"({"cmd":"step","frames":2.5})", false, "frames: expected a whole number"},
        {R"({"cmd":"step","frames":)" + std::string(100000, '[') + std::string(100000, ']') + "}", false,
         "frames: expected a whole number, got [[[[[...]]]]]"},
        {R"({"cmd":"step","frames":-1})", false, "frames: expected a whole number >= 0"},
        {R"({"cmd":"step","dt":0})", false, "dt: expected seconds > 0"},
        {R"({"cmd":"step","dt":"fast"})", false, "dt: expected a number"},
        {R"({"cmd":"step","frame":3})", false, "unknown argument \"frame\""},
        {R"({"cmd":"advance"})", false, "missing argument \"seconds\""},
        {R"({"cmd":"advance","seconds":-2})", false, "seconds: expected seconds >= 0"},
        {R"({"cmd":"advance","seconds":1e300})", false, "seconds: more than 10000000 frames"},
        {R"({"cmd":"step","frames":100000000000})", false, "frames: at most 10000000"},
        {R"({"cmd":"focus","gained":"yes"})", false, "gained: expected true or false"},
        {R"({"cmd":"focus"})", false, "missing argument \"gained\""},
        {R"({"cmd":"focus","gained":false})", true, ""},
        {R"({"cmd":"focus","gained":true})", true, ""},
        {R"({"cmd":"num","op":"cube","a":1})", false, "unknown op \"cube\""},
        {R"({"cmd":"clock"})", false, "expected one of advance or shift"},
        {R"({"cmd":"clock","advance":5,"shift":5})", false, "expected one of advance or shift"},
        {R"({"cmd":"clock","advance":-5})", false, "time only passes forward"},
        {R"({"cmd":"clock","advance":"soon"})", false, "advance: expected a number"},
        {R"({"cmd":"clock","shift":-1e11})", false, "shift: at most 3.2e10 seconds"},
        {R"({"cmd":"clock","shift":-5})", true, ""},
        {R"({"cmd":"state"})", true, ""},
    };

    TempFolder data;
    DriverProcess game(data.path());
    // All at once, with a blank line among them (skipped), so replies cannot be paired up
    // with their requests by timing alone.
    std::string batch;
    for (size_t i = 0; i < script.size(); ++i) {
        batch += script[i].line + "\n";
        // The blank line goes in after the fourth entry and has no entry of its own. If it were
        // answered, the reply meant for it would be compared with the fifth entry, the array
        // request.
        if (i == 3) batch += "   \n";
    }
    game.Write(batch);
    for (const Exchange& e : script) {
        SCOPED_TRACE(e.line);
        // A stray line on stdout that is not JSON makes parse throw, which fails the test here.
        const json reply = json::parse(game.ReadLine());
        // This has to be an ASSERT: reply is const, and operator[] on a const json object must not
        // be given a key that is absent.
        ASSERT_TRUE(reply.contains("ok"));
        EXPECT_EQ(reply["ok"], e.ok);
        if (!e.ok) {
            ASSERT_TRUE(reply.contains("error"));
            EXPECT_NE(reply["error"].get<std::string>().find(e.errorPart), std::string::npos) << reply["error"];
        } else {
            EXPECT_FALSE(reply.contains("error"));
        }
    }
    // Only the two good steps ran (each frame once).
    EXPECT_EQ(game.Send({{"cmd", "state"}})["frame"], 2);

    // Compared as a whole object, so an extra key in the quit reply fails too.
    EXPECT_EQ(game.Send({{"cmd", "quit"}}), json({{"ok", true}, {"saved", true}}));
    EXPECT_EQ(game.ReadToEnd(), "") << "stdout must carry replies only";
    EXPECT_EQ(game.Wait(), 0);
}

// The driver's fingers act on the game in a window as headless: the window's own frame
// start and its mouse must not take back a finger the driver put down.
TEST(DriverProtocol, DragAndTapActInAWindowAsWithoutOne) {
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "headless");
        TempFolder data;
        // The stream is a temporary, closed at the end of this statement, so the save is complete
        // on disk before the game starts.
        std::ofstream(data.path() / "save.json") << R"({"isTutorial": false, "isNotFirstBossFight": true})";
        // WithArgs adds no flags of its own, so the drive mode, the data folder and the closed
        // local port for both addresses are spelled out here.
        std::vector<std::string> args = {"--drive", "--seed", "3", "--data-dir", data.path().string(),
                                         "--config-url", "http://127.0.0.1:9/Data.xml", "--time-url",
                                         "http://127.0.0.1:9/api.php"};
        if (!window) args.insert(args.begin(), "--headless");
        auto game = DriverProcess::WithArgs(data.path(), args);
        game->ReachMainMenu();
        // Checks with EXPECT because a lambda that returns a value cannot use ASSERT; a failed
        // request is reported with its reply and the script goes on.
        auto ok = [&](const json& request) {
            const json reply = game->Send(request);
            EXPECT_EQ(reply.value("ok", false), true) << request.dump() << " -> " << reply.dump();
            return reply;
        };
        ok({{"cmd", "step"}, {"frames", 1}});
        ok({{"cmd", "debug"}, {"place", {{"pos", 0}, {"rank", 2}}}});
        ok({{"cmd", "debug"}, {"place", {{"pos", 1}, {"rank", 2}}}});
        // Two elements of rank 2 lie on positions 0 and 1. Dropping the first on the second must
        // leave one of type 3 on position 1 and nothing on position 0.
        ok({{"cmd", "drag"}, {"from", 0}, {"to", 1}});
        ok({{"cmd", "step"}, {"frames", 2}});
        json s = ok({{"cmd", "state"}});
        EXPECT_EQ(s["board"][1]["typeElement"], 3) << "the drag merged nothing";
        EXPECT_EQ(s["board"][0]["kind"], "none");

        ok({{"cmd", "advance"}, {"seconds", 0.5}});
        // The merge reached a new rank, which opens a window over the board; it is closed before
        // the gift comes so that the later tap reaches the board.
        ok({{"cmd", "press"}, {"op", "CollectionController.CloseNewElementWindow"}});
        ok({{"cmd", "debug"}, {"event", "gift"}});
        s = ok({{"cmd", "state"}});
        // The game picks the gift's position, so it is looked up in the state; -1 means none came,
        // and the ASSERT below stops before that is sent as a tap.
        int gift = -1;
        for (size_t i = 0; i < s["board"].size(); ++i) {
            if (s["board"][i]["kind"] == "gift") gift = static_cast<int>(i);
        }
        ASSERT_GE(gift, 0);
        ok({{"cmd", "tap"}, {"pos", gift}});
        s = ok({{"cmd", "state"}});
        const json& shown = s["shown"];
        EXPECT_NE(std::find(shown.begin(), shown.end(), "surpriseWindow"), shown.end()) << "the tap opened nothing";
        EXPECT_TRUE(ok({{"cmd", "quit"}})["saved"]);
    }
}

TEST(DriverProtocol, StateReportsTheLaunch) {
    TempFolder data;
    DriverProcess game(data.path());
    // Asked before any step, so the scene and the frame count are those of the launch itself.
    const json s = game.Send({{"cmd", "state"}});
    EXPECT_EQ(s["scene"], "Logo") << "every launch opens on the start-up scene";
    EXPECT_EQ(s["frame"], 0);
    EXPECT_EQ(s["timeScale"], 1.0);
    EXPECT_EQ(s["log_errors"], json::array());
    const json board = game.ReachMainMenu();
    EXPECT_EQ(board["timeScale"], 1.0) << "the start-up hands the board a running clock";
    EXPECT_LT(board["frame"], 60) << "with no server the logo takes well under a second";
    EXPECT_EQ(board["log_errors"], json::array());
}

TEST(DriverProtocol, StepAdvancesTheFrameCount) {
    TempFolder data;
    DriverProcess game(data.path());
    // The counts add up as 1 + 0 + 41 = 42. An explicit 0 is accepted and runs nothing, unlike a
    // missing count, and a custom dt changes the length of a frame but not how many are counted.
    EXPECT_EQ(game.Send({{"cmd", "step"}})["frames"], 1);  // one frame when none are named
    EXPECT_EQ(game.Send({{"cmd", "state"}})["frame"], 1);
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 0}})["frames"], 0);
    EXPECT_EQ(game.Send({{"cmd", "state"}})["frame"], 1);
    EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 41}, {"dt", 0.05}})["frames"], 41);
    EXPECT_EQ(game.Send({{"cmd", "state"}})["frame"], 42);
}

TEST(DriverProtocol, AdvanceRunsTheFramesThatMakeUpTheSeconds) {
    struct Case {
        double dt;  // 0: the default frame time
        double seconds;
        int frames;
    };
    // The expected count is the seconds divided by the frame time, rounded up: 0.3 / 0.25 = 1.2
    // gives 2 frames. With dt 1.0 the cap of 1/3 s applies, so one second takes 3.
    const std::vector<Case> cases = {
        {0, 1.0, 60},       // the default 1/60 s
        {0, 2.5, 150},
        {0, 0.001, 1},      // part of a frame still needs a frame
        {0, 0, 0},
        {0.1, 1.0, 10},     // 0.1 is not exact in binary; still ten frames
        {0.25, 0.3, 2},
        {1.0, 1.0, 3},      // a frame counts as at most 1/3 s of unscaled time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", seconds " << c.seconds);
        TempFolder data;
        DriverProcess game(data.path());
        // A step of zero frames sets the frame time for the following advance without moving the
        // frame count, so the count at the end is the advance's alone. A dt of 0 would be refused,
        // hence the default is reached by sending nothing.
        if (c.dt > 0) {
            ASSERT_EQ(game.Send({{"cmd", "step"}, {"frames", 0}, {"dt", c.dt}})["ok"], true);
        }
        const json r = game.Send({{"cmd", "advance"}, {"seconds", c.seconds}});
        ASSERT_EQ(r["ok"], true) << r;
        EXPECT_EQ(r["frames"], c.frames);
        EXPECT_EQ(game.Send({{"cmd", "state"}})["frame"], c.frames);
    }
}

TEST(DriverProtocol, RestartAndCrashLaunchAgainFromTheFirstScene) {
    for (const char* cmd : {"restart", "crash"}) {
        SCOPED_TRACE(cmd);
        TempFolder data;
        DriverProcess game(data.path());
        // Moves the count away from 0 first, so that the 0 read after the relaunch proves a reset.
        game.Send({{"cmd", "step"}, {"frames", 30}});
        const json r = game.Send({{"cmd", cmd}});
        EXPECT_EQ(r["ok"], true) << r;
        EXPECT_EQ(r["launch"], 2);
        const json s = game.Send({{"cmd", "state"}});
        EXPECT_EQ(s["scene"], "Logo");
        EXPECT_EQ(s["frame"], 0);
        EXPECT_EQ(game.Send({{"cmd", "step"}, {"frames", 3}})["ok"], true);
        EXPECT_EQ(game.Send({{"cmd", "state"}})["frame"], 3);
        // A second relaunch in the same process: the launch number keeps counting while the frame
        // count starts over each time.
        EXPECT_EQ(game.Send({{"cmd", cmd}})["launch"], 3);
    }
}

TEST(DriverProtocol, EndOfInputQuitsCleanly) {
    TempFolder data;
    DriverProcess game(data.path());
    game.Send({{"cmd", "step"}, {"frames", 2}});
    game.CloseInput();
    // Stdout is drained to its end before Wait, so the game cannot be stuck writing to a full pipe
    // while the test waits for its exit.
    EXPECT_EQ(game.ReadToEnd(), "");
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_NE(game.Log().find("[info] quit"), std::string::npos) << game.Log();
}

TEST(DriverProtocol, LogLinesGoToStderrAndLogFileOnly) {
    TempFolder data;
    {
        DriverProcess game(data.path());
        // The relaunch gives the log a line, "launch 2", that can be looked for in both places,
        // while stdout must stay empty after the replies.
        game.Send({{"cmd", "restart"}});
        game.Send({{"cmd", "quit"}});
        EXPECT_EQ(game.ReadToEnd(), "");
        EXPECT_EQ(game.Wait(), 0);
        EXPECT_NE(game.Log().find("launch 2"), std::string::npos);
    }
    // Read after the inner scope has ended the game; the folder is declared outside that scope, so
    // the file is still there.
    std::ifstream file(data.path() / "log.txt");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("launch 2"), std::string::npos);
}

}  // namespace
}  // namespace mi::e2e

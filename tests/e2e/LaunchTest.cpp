// The executable outside the driver: its flags, where it keeps its files, the real-time
// loop's ways to end, and --reset.

#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

// Runs the built game as a separate process and judges it by its exit code, its captured output
// and the files it leaves behind. Most tests call RunGame, which hands back the finished run;
// those that need a live process hold a DriverProcess, act on it, then Wait for its exit code.
// Where files matter, a fresh TempFolder goes in through --data-dir or XDG_DATA_HOME, so tests
// share no state. Several launches within one test reuse its folder on purpose, since what carries
// over between them is what is being checked.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    // A file that can't be opened gives an empty string rather than an error, so a missing log
    // shows up as a failed search in the caller.
    text << in.rdbuf();
    return text.str();
}

// Replaces any existing content. The temporary stream closes at the end of the statement, so the
// text is written out before the game is launched.
void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// Files in `folder` whose names start with `prefix`.
std::vector<std::filesystem::path> Starting(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Searching backwards from position 0 can match only at the very start.
        // "save.json.bak.reset-1" therefore doesn't count under "save.json.reset-", which keeps
        // saves and backups apart.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

TEST(Launch, HelpListsEveryFlag) {
    const GameRun run = RunGame({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* flag : {"--data-dir", "--headless", "--drive", "--seed", "--reset", "--frames", "--version"}) {
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag << " missing from:\n" << run.out;
    }
    // The languages the shipped files offer, and only those.
    EXPECT_NE(run.out.find("{EN,RU,DE,ES,FR,PT,UK}"), std::string::npos) << run.out;
}

TEST(Launch, VersionPrintsTheGameAndItsVersionAndStartsNothing) {
    TempFolder home;
    // The data home points at an empty folder, so anything the game stored by default would show
    // up in it.
    const GameRun run = RunGame({"--version"}, {"XDG_DATA_HOME=" + home.path().string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "merge-idle " MI_VERSION "\n");
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST(Launch, BadFlagsEndWithAnErrorBeforeAnythingStarts) {
    TempFolder data;
    // Only named, not created: if it exists after a run, the game got as far as making its data
    // folder.
    const std::string dir = (data.path() / "never").string();
    // 4294967296 is 2^32, one more than an unsigned 32-bit seed can hold; IT is not among the
    // languages --help lists; the last case leaves out the flag's value.
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-flag"},
        {"--seed", "minus", "--data-dir", dir},
        {"--seed", "-4", "--data-dir", dir},
        {"--seed", "4294967296", "--data-dir", dir},
        {"--lang", "IT", "--data-dir", dir},
        {"--frames", "-1", "--data-dir", dir},
        {"--frames", "many", "--data-dir", dir},
        {"--data-dir"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        const GameRun run = RunGame(args);
        EXPECT_EQ(run.exitCode, 64);  // the usage-error code
        EXPECT_NE(run.err.find("Run with --help for more information."), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir));
    }
}

TEST(Launch, HeadlessRealTimeLoopStopsAfterTheFrameLimitAndKeepsItsLog) {
    TempFolder data;
    // None of these three nested folders exists yet, so the game has to create the whole path.
    const std::filesystem::path dir = data.path() / "made" / "on" / "demand";
    const GameRun run = RunGame({"--headless", "--frames", "60", "--seed", "7", "--data-dir", dir.string(),
                                 "--config-url", "http://127.0.0.1:9/Data.xml"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string log = ReadFile(dir / "log.txt");
    EXPECT_NE(log.find("random seed 7"), std::string::npos) << log;
    EXPECT_NE(log.find("scene 'Logo' loading"), std::string::npos) << log;
    EXPECT_NE(log.find("scene 'MainMenu' loading"), std::string::npos) << log;
    EXPECT_NE(log.find("[info] quit"), std::string::npos) << log;
}

// The log of a data folder tells its launches apart: each names its number, counted over the
// runs and the driver's restarts alike, and each run ends its last line.
TEST(Launch, EachLaunchCountsOnInTheLogAndEndsItsLastLine) {
    TempFolder data;
    const std::string dir = data.path().string();
    // Counts from 1 because the run's number is also the launch number expected in the log.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const GameRun game = RunGame({"--headless", "--frames", "5", "--data-dir", dir});
        EXPECT_EQ(game.exitCode, 0) << game.err;
        const std::string log = ReadFile(data.path() / "log.txt");
        EXPECT_NE(log.find("launch " + std::to_string(run) + ": data folder"), std::string::npos) << log;
        EXPECT_TRUE(log.ends_with("[info] quit\n")) << log;
    }
    {
        // Starting the driver is launch 3 and its restart is launch 4, so a launch 5 would mean
        // one was counted twice.
        DriverProcess game(data.path());
        game.ReachMainMenu();
        EXPECT_TRUE(game.Send({{"cmd", "restart"}})["ok"]);
        EXPECT_TRUE(game.Send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.Wait(), 0);
    }
    const std::string log = ReadFile(data.path() / "log.txt");
    for (const char* line : {"launch 1:", "launch 2:", "launch 3:", "launch 4:"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << " missing from:\n" << log;
    }
    EXPECT_EQ(log.find("launch 5:"), std::string::npos) << log;
    // This text would appear if a run ended without a newline and the next one appended straight
    // after it.
    EXPECT_EQ(log.find("quit[info]"), std::string::npos) << log;
}

TEST(Launch, WithoutDataDirTheGameLivesInThePerUserFolder) {
    TempFolder home;
    const GameRun run = RunGame({"--headless", "--frames", "1"}, {"XDG_DATA_HOME=" + home.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(home.path() / "MergeIdle" / "merge-idle" / "log.txt")) << run.err;
}

TEST(Launch, StopSignalsQuitAsAPlayerWould) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        TempFolder data;
        // No --frames here, so the loop has no frame limit and the signal is what has to end it.
        auto game = DriverProcess::WithArgs(data.path(), {"--headless", "--data-dir", data.path().string()});
        // A signal that arrives before the game handles it would take the default action and kill
        // the process, with neither exit code 0 nor the quit line.
        ASSERT_TRUE(game->WaitForLog("real-time loop")) << game->Log();
        ::kill(game->pid(), sig);
        EXPECT_EQ(game->Wait(), 0);
        EXPECT_NE(game->Log().find("[info] quit"), std::string::npos) << game->Log();
    }
}

TEST(Launch, ResetMovesTheSaveAsideAndKeepsIt) {
    TempFolder data;
    const std::filesystem::path dir = data.path();
    // A key no game version writes, so the old files can be told from anything a new game saves.
    WriteFile(dir / "save.json", R"({"resetSentinel":"save"})");
    WriteFile(dir / "save.json.bak", R"({"resetSentinel":"backup"})");
    WriteFile(dir / "prefs.json", R"({"resetSentinel":"prefs"})");

    // Without --reset nothing moves, and the old progress is played on.
    ASSERT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", dir.string()}).exitCode, 0);
    EXPECT_TRUE(Starting(dir, "save.json.reset-").empty());
    EXPECT_TRUE(Starting(dir, "prefs.json.reset-").empty());
    // Taken after the plain run, which may have rewritten the files, so the moved copies are
    // compared with what --reset actually found.
    const std::string save = ReadFile(dir / "save.json");
    const std::string backup = ReadFile(dir / "save.json.bak");
    const std::string prefs = ReadFile(dir / "prefs.json");
    // The game has to carry the unknown key through its own saving; otherwise its absence after
    // the reset would prove nothing.
    EXPECT_NE(save.find("resetSentinel"), std::string::npos) << save;

    const GameRun run = RunGame({"--headless", "--frames", "1", "--reset", "--data-dir", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto saves = Starting(dir, "save.json.reset-");
    const auto backups = Starting(dir, "save.json.bak.reset-");
    const auto prefsAside = Starting(dir, "prefs.json.reset-");
    // These stop the test on a wrong count, so the [0] lookups below can't read an empty list.
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_EQ(backups.size(), 1u);
    ASSERT_EQ(prefsAside.size(), 1u);
    EXPECT_EQ(ReadFile(saves[0]), save);
    EXPECT_EQ(ReadFile(backups[0]), backup);
    EXPECT_EQ(ReadFile(prefsAside[0]), prefs);
    // The new game may have saved already, but nothing of the old one.
    for (const char* name : {"save.json", "save.json.bak", "prefs.json"}) {
        // One frame may end before the new game saves, so a missing file is fine here.
        if (std::filesystem::exists(dir / name)) {
            EXPECT_EQ(ReadFile(dir / name).find("resetSentinel"), std::string::npos) << name;
        }
    }

    // A second reset keeps the first one's files as well.
    WriteFile(dir / "save.json", R"({"resetSentinel":"again"})");
    ASSERT_EQ(RunGame({"--headless", "--frames", "1", "--reset", "--data-dir", dir.string()}).exitCode, 0);
    // Two files means the second reset chose a new name; reusing the first would have left one.
    EXPECT_EQ(Starting(dir, "save.json.reset-").size(), 2u);
}

}  // namespace
}  // namespace mi::e2e

// The binary under attack: a second instance on the same folder, descriptors left closed,
// lines a driver client should never send, stop signals in the middle of a driven game, and
// a last save that cannot be written. Each used to lose or corrupt something.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/DriverProcess.h"

extern char** environ;

namespace mi::e2e {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A game past its first game: without this every save holds only the tutorial flag.
void WritePlayedSave(const std::filesystem::path& dir) { std::ofstream(dir / "save.json") << R"({"isTutorial": false})"; }

json Money(float value, int log) { return {{"cmd", "debug"}, {"money", {{"value", value}, {"log", log}}}}; }

TEST(Hardening, ASecondGameOnTheSameFolderSaysSoAndEnds) {
    TempFolder data;
    DriverProcess first(data.path());
    ASSERT_TRUE(first.Send({{"cmd", "step"}})["ok"]);
    const GameRun second = RunGame({"--headless", "--frames", "1", "--data-dir", data.path().string()});
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.err.find("another merge-idle is already running"), std::string::npos) << second.err;
    // The first game's log was not touched by the second.
    EXPECT_EQ(ReadFile(data.path() / "log.txt").find("already running"), std::string::npos);
    EXPECT_TRUE(first.Send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(first.Wait(), 0);
    // Once the first has gone the folder is free again.
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", data.path().string()}).exitCode, 0);
}

// A write killed between its temporary file and the rename leaves the temporary behind; the
// next launch removes those of every file the game writes, and nothing else.
TEST(Hardening, TheTemporariesOfWritesCutShortByAKillAreRemovedAtLaunch) {
    TempFolder data;
    WritePlayedSave(data.path());
    const std::vector<std::string> stale = {"save.json.tmp-Q1w2E3", "save.json.bak.tmp-R4t5Y6", "prefs.json.tmp-a1s2d3",
                                            "Data.xml.tmp-Zx9Cv8", "translatelist.xls.tmp-Mn7Bv6",
                                            "notifications.jsonl.tmp-Lk5Jh4", "art-cache.bin.tmp-Gf3Ds2"};
    const std::vector<std::string> kept = {"notes.tmp-mine", "save.json.corrupt-20260101T000000Z"};
    for (const std::string& name : stale) std::ofstream(data.path() / name) << std::string(4096, 't');
    for (const std::string& name : kept) std::ofstream(data.path() / name) << "the player's";
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--data-dir", data.path().string()}).exitCode, 0);
    for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(data.path() / name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(ReadFile(data.path() / name), "the player's") << name;
}

TEST(Hardening, AnEmptyDataFolderNameIsRefused) {
    TempFolder home;
    const GameRun run = RunGame({"--headless", "--frames", "1", "--data-dir", ""}, {"XDG_DATA_HOME=" + home.path().string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("must not be empty"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(home.path() / "MergeIdle"));
}

// The driver with its standard error closed by the parent: stdout must still carry replies
// and nothing else.
TEST(Hardening, WithStderrClosedOnlyRepliesReachStdout) {
    TempFolder data;
    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, 2);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    const std::string binary = GameBinary().string();
    const std::string dir = data.path().string();
    std::vector<const char*> argv = {binary.c_str(), "--headless", "--drive", "--data-dir", dir.c_str(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(::posix_spawn(&pid, binary.c_str(), &actions, nullptr, const_cast<char**>(argv.data()), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    const std::string script = "{\"cmd\":\"step\",\"frames\":3}\n{\"cmd\":\"nonsense\"}\n{\"cmd\":\"state\"}\n{\"cmd\":\"quit\"}\n";
    ASSERT_EQ(::write(in[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    ::close(in[1]);
    std::string replies;
    char chunk[65536];
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) replies.append(chunk, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::istringstream lines(replies);
    std::vector<json> parsed;
    for (std::string line; std::getline(lines, line);) {
        const json reply = json::parse(line, nullptr, false);
        ASSERT_TRUE(reply.is_object() && reply.contains("ok")) << "not a reply on stdout: " << line.substr(0, 200);
        parsed.push_back(reply);
    }
    ASSERT_EQ(parsed.size(), 4u) << replies.substr(0, 2000);
    EXPECT_EQ(parsed[1]["ok"], false);
    // The log still reached its file.
    EXPECT_NE(ReadFile(data.path() / "log.txt").find("[info] quit"), std::string::npos);
}

TEST(Hardening, ALineHoldingANulByteIsRefusedWhole) {
    TempFolder data;
    DriverProcess game(data.path());
    const json reply = game.SendRaw(std::string("{\"cmd\":\"step\",\"frames\":5}\0{\"cmd\":\"quit\"}", 40));
    EXPECT_EQ(reply["ok"], false);
    EXPECT_NE(reply.value("error", "").find("NUL"), std::string::npos) << reply;
    EXPECT_EQ(game.Send({{"cmd", "state"}})["frame"], 0);
}

// A huge argument quoted in an error must neither make a huge reply nor stay in every later
// snapshot (that only the latest error lines are kept is the log's own test).
TEST(Hardening, ErrorsQuoteLittleOfTheRequest) {
    TempFolder data;
    DriverProcess game(data.path());
    const std::string huge = (data.path() / std::string(2000000, 'n')).string() + ".png";
    const json refused = game.Send({{"cmd", "screenshot"}, {"file", huge}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_LT(refused.dump().size(), 4000u);
    const json state = game.Send({{"cmd", "state"}});
    ASSERT_FALSE(state["log_errors"].empty());
    EXPECT_LT(state.dump().size(), 20000u);
}

TEST(Hardening, StopSignalsUnderTheDriverSaveThePendingChange) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        TempFolder data;
        WritePlayedSave(data.path());
        DriverProcess game(data.path());
        game.ReachMainMenu();
        game.Send({{"cmd", "step"}});
        // Changed in memory; the write would come at the end of the next frame.
        ASSERT_TRUE(game.Send(Money(7.0f, 9))["ok"]);
        ::kill(game.pid(), sig);
        EXPECT_EQ(game.Wait(), 0);
        const json saved = json::parse(ReadFile(data.path() / "save.json"));
        EXPECT_EQ(saved["moneyScores"]["log"], 9) << saved;
        EXPECT_NE(game.Log().find("stop signal"), std::string::npos) << game.Log();
    }
}

TEST(Hardening, AQuitWhoseLastSaveFailsSaysSoAndExitsNonZero) {
    TempFolder data;
    WritePlayedSave(data.path());
    DriverProcess game(data.path());
    game.ReachMainMenu();
    game.Send({{"cmd", "step"}});
    // A folder in the save's place: no file can be renamed over it.
    std::filesystem::remove(data.path() / "save.json");
    std::filesystem::create_directories(data.path() / "save.json" / "in-the-way");
    ASSERT_TRUE(game.Send(Money(3.0f, 4))["ok"]);
    const json reply = game.Send({{"cmd", "quit"}});
    EXPECT_EQ(reply["saved"], false) << reply;
    EXPECT_NE(game.Wait(), 0);
    EXPECT_NE(game.Log().find("the last save could not be written"), std::string::npos) << game.Log();
}

}  // namespace
}  // namespace mi::e2e

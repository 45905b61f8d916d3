// The log must stay small whatever happens: one launch after another appends to log.txt,
// and error lines can quote whatever came from outside.

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/StoreTestSupport.h"

namespace mi {
namespace {

TEST(LogTest, TheFileIsRotatedAtItsLimitKeepingOneOlderFile) {
    test::TempFolder dir;
    test::QuietLog quiet;
    const std::string path = dir.File("log.txt");
    // A launch finds a full log from the launches before.
    test::WriteBytes(path, std::string(Log::kMaxFileBytes, 'x'));
    Log::SetFile(path);
    Log::Info("a new launch");
    EXPECT_EQ(std::filesystem::file_size(dir.File("log.txt.1")), static_cast<uintmax_t>(Log::kMaxFileBytes));
    EXPECT_EQ(test::ReadBytes(path), "[info] a new launch\n");

    // And a long run fills it again: the older file is replaced, never a third kept.
    const std::string line(1000, 'y');
    for (int i = 0; i < 1100; ++i) Log::Info(line);
    Log::SetFile("");
    EXPECT_EQ(dir.Names("log.txt"), (std::vector<std::string>{"log.txt", "log.txt.1"}));
    EXPECT_LT(std::filesystem::file_size(path), static_cast<uintmax_t>(Log::kMaxFileBytes));
    EXPECT_TRUE(test::ReadBytes(dir.File("log.txt.1")).starts_with("[info] a new launch"));
}

// Every line of the file stands alone: one launch after another, and with lines coming from
// a worker (the audio device opens on one) while the main thread writes its own.
TEST(LogTest, EveryLineIsWrittenWholeOnALineOfItsOwn) {
    test::TempFolder dir;
    test::QuietLog quiet;
    const std::string path = dir.File("log.txt");
    // The run before died in the middle of its last line.
    test::WriteBytes(path, "[info] quit");
    Log::SetFile(path);
    Log::Info("merge-idle starting");
    EXPECT_EQ(test::ReadBytes(path), "[info] quit\n[info] merge-idle starting\n");

    constexpr int kWriters = 4;
    constexpr int kLines = 2000;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([w] {
            for (int i = 0; i < kLines; ++i) Log::Info("writer " + std::to_string(w) + " line " + std::to_string(i));
        });
    }
    for (std::thread& t : writers) t.join();
    Log::SetFile("");

    const std::string text = test::ReadBytes(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::istringstream lines(text);
    std::string line;
    int written = 0;
    std::vector<int> next(kWriters, 0);
    while (std::getline(lines, line)) {
        int w = -1;
        int i = -1;
        if (std::sscanf(line.c_str(), "[info] writer %d line %d", &w, &i) != 2) continue;
        ASSERT_TRUE(w >= 0 && w < kWriters) << line;
        // Each writer's lines arrive whole and in its own order.
        EXPECT_EQ(i, next[w]) << line;
        next[w] = i + 1;
        ++written;
    }
    EXPECT_EQ(written, kWriters * kLines);
}

TEST(LogTest, DebugLinesAreWrittenOnlyWhenAskedFor) {
    test::TempFolder dir;
    test::QuietLog quiet;
    Log::SetFile(dir.File("log.txt"));
    Log::Debug("HEALTH 92");
    Log::Info("a launch");
    Log::SetDebug(true);
    Log::Debug("HEALTH 84");
    Log::SetDebug(false);
    Log::Debug("HEALTH 76");
    Log::SetFile("");
    EXPECT_EQ(test::ReadBytes(dir.File("log.txt")), "[info] a launch\n[debug] HEALTH 84\n");
}

// A link left under the log's name is never appended through: not to the save beside it,
// not to a file elsewhere, not to a new file where a dangling one points.
TEST(LogTest, ASymbolicLinkUnderTheNameIsReplacedNeverWrittenThrough) {
    test::TempFolder dir, elsewhere;
    test::QuietLog quiet;
    const std::string path = dir.File("log.txt");
    test::WriteBytes(dir.File("save.json"), "{\"isTutorial\":false}");
    test::WriteBytes(elsewhere.File("notes.txt"), "the player's own file\n");
    const struct {
        std::string target, before;
    } cases[] = {
        {dir.File("save.json"), "{\"isTutorial\":false}"},
        {elsewhere.File("notes.txt"), "the player's own file\n"},
        {elsewhere.File("nothing-yet"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        Log::ClearErrors();
        std::filesystem::remove(path);
        std::filesystem::create_symlink(c.target, path);
        Log::SetFile(path);
        Log::Info("a launch");
        Log::SetFile("");

        EXPECT_EQ(std::filesystem::exists(c.target), !c.before.empty());
        if (!c.before.empty()) {
            EXPECT_EQ(test::ReadBytes(c.target), c.before);
        }
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        EXPECT_TRUE(test::ReadBytes(path).ends_with("[info] a launch\n")) << test::ReadBytes(path);
        EXPECT_TRUE(test::ErrorLogged({"log.txt", "symbolic link"})) << test::AllErrors();
    }
}

TEST(LogTest, ErrorLinesAreCutAndOnlyTheLatestAreKept) {
    test::QuietLog quiet;
    Log::Error("first " + std::string(100000, 'n'));
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_LT(Log::Errors()[0].size(), Log::kMaxLineBytes + 40);
    EXPECT_NE(Log::Errors()[0].find("more bytes"), std::string::npos);

    for (size_t i = 0; i < 3 * Log::kKeptErrors; ++i) Log::Error("error " + std::to_string(i));
    ASSERT_EQ(Log::Errors().size(), Log::kKeptErrors);
    EXPECT_EQ(Log::Errors().back(), "error " + std::to_string(3 * Log::kKeptErrors - 1));
    EXPECT_EQ(Log::Errors().front(), "error " + std::to_string(2 * Log::kKeptErrors));
}

}  // namespace
}  // namespace mi

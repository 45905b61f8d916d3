// The binary's own files and its cache: which assets folder a run takes (and says so), the
// refusal to play without them, and where the drawn art is kept.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr int kNoAssetsExit = 66;

TEST(Assets, WithoutItsFilesTheGameSaysWhereItLookedAndEndsWithItsOwnCode) {
    TempFolder scratch;
    std::filesystem::create_directories(scratch.path() / "empty");
    struct Case {
        const char* name;
        std::filesystem::path folder;
        const char* lacking;
    };
    const Case cases[] = {
        {"no such folder", scratch.path() / "nowhere", "(no such folder)"},
        {"a folder without them", scratch.path() / "empty", "(no config/settings.json)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path data = scratch.path() / "data";
        const GameRun run = RunGame({"--headless", "--frames", "30", "--data-dir", data.string()},
                                    {"MI_ASSETS_DIR=" + c.folder.string()});
        EXPECT_EQ(run.exitCode, kNoAssetsExit) << run.err;
        const std::string said = "MI_ASSETS_DIR names " + c.folder.string() + " " + c.lacking;
        EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
        EXPECT_NE(ReadFile(data / "log.txt").find(said), std::string::npos);
        // Nothing was played, so nothing was saved.
        EXPECT_FALSE(std::filesystem::exists(data / "save.json"));
    }
}

// A copy of the binary away from the build folder: with nothing beside it, it stops and names
// the folder it expected; with an installed copy of the files there, it plays from them.
TEST(Assets, AMovedBinaryReadsOnlyTheFilesInstalledBesideIt) {
    TempFolder prefix;
    std::filesystem::create_directories(prefix.path() / "bin");
    const std::filesystem::path binary = prefix.path() / "bin" / "merge-idle";
    std::filesystem::copy_file(GameBinary(), binary);
    const std::filesystem::path beside = prefix.path() / "share" / "merge-idle";
    const std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir",
                                           (prefix.path() / "data").string()};

    const GameRun lost = RunBinary(binary, args);
    EXPECT_EQ(lost.exitCode, kNoAssetsExit) << lost.err;
    EXPECT_NE(lost.err.find("not installed beside the binary in " + beside.string()), std::string::npos)
        << lost.err;

    std::filesystem::create_directories(beside.parent_path());
    std::filesystem::copy(MI_SOURCE_ASSETS_DIR, beside, std::filesystem::copy_options::recursive);
    const GameRun installed = RunBinary(binary, args);
    EXPECT_EQ(installed.exitCode, 0) << installed.err;
    EXPECT_NE(installed.err.find("assets from installed beside the binary: " + beside.string()),
              std::string::npos)
        << installed.err;
}

TEST(Assets, EachRunLogsWhichFilesItPlaysWith) {
    TempFolder scratch;
    const std::filesystem::path copy = scratch.path() / "copy";
    std::filesystem::copy(MI_SOURCE_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
    const std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir",
                                           (scratch.path() / "data").string()};
    const GameRun fromBuild = RunGame(args);
    EXPECT_EQ(fromBuild.exitCode, 0) << fromBuild.err;
    EXPECT_NE(fromBuild.err.find("assets from the source tree (a run from the build folder): "),
              std::string::npos)
        << fromBuild.err;
    const GameRun named = RunGame(args, {"MI_ASSETS_DIR=" + copy.string()});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_NE(named.err.find("assets from MI_ASSETS_DIR: " + copy.string()), std::string::npos) << named.err;
}

// The drawn art is a cache: it never lands among the player's files.
TEST(ArtCache, IsKeptInTheCacheFolderOrBesideTheDataUnderDataDir) {
    TempFolder scratch;
    const std::filesystem::path home = scratch.path() / "data-home";
    const std::filesystem::path cache = scratch.path() / "cache-home";
    const std::filesystem::path data = scratch.path() / "data";
    const std::string png = (scratch.path() / "shot.png").string();
    const std::vector<std::string> xdg = {"XDG_DATA_HOME=" + home.string(),
                                          "XDG_CACHE_HOME=" + cache.string()};

    // An earlier version's art in the data folder goes at the next launch.
    std::filesystem::create_directories(data);
    std::ofstream(data / "art-cache.bin") << "old pixels";
    const GameRun withDataDir =
        RunGame({"--screenshot", png, "--frames", "1", "--data-dir", data.string()}, xdg);
    ASSERT_EQ(withDataDir.exitCode, 0) << withDataDir.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "cache" / "art-cache.bin"));
    EXPECT_FALSE(std::filesystem::exists(data / "art-cache.bin"));
    EXPECT_FALSE(std::filesystem::exists(cache));

    const GameRun perUser = RunGame({"--screenshot", png, "--frames", "1"}, xdg);
    ASSERT_EQ(perUser.exitCode, 0) << perUser.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(cache / "merge-idle" / "art-cache.bin"));
    EXPECT_TRUE(std::filesystem::exists(home / "MergeIdle" / "merge-idle" / "log.txt"));
    EXPECT_FALSE(std::filesystem::exists(home / "MergeIdle" / "merge-idle" / "art-cache.bin"));
}

}  // namespace
}  // namespace mi::e2e

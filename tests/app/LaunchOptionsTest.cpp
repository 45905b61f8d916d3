// The command line: what each flag sets, and flags that are refused before anything runs.

#include <gtest/gtest.h>

#include "app/LaunchOptions.h"

namespace mi {
namespace {

ParsedLaunch Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "merge-idle");
    return ParseLaunchOptions(static_cast<int>(args.size()), args.data());
}

TEST(LaunchOptions, NoFlagsPlayInAWindowOnThePrefPath) {
    const ParsedLaunch p = Parse({});
    ASSERT_TRUE(p.options);
    EXPECT_EQ(p.options->dataDir, "");
    EXPECT_FALSE(p.options->headless);
    EXPECT_FALSE(p.options->drive);
    EXPECT_FALSE(p.options->reset);
    EXPECT_EQ(p.options->seed, std::nullopt);
    EXPECT_EQ(p.options->frames, std::nullopt);
    EXPECT_EQ(p.options->lang, "");
    EXPECT_FALSE(p.options->logDebug);
}

TEST(LaunchOptions, EveryFlagReachesItsField) {
    const ParsedLaunch p =
        Parse({"--headless", "--drive", "--reset", "--data-dir", "/tmp/x", "--seed", "4294967295", "--frames", "12",
               "--lang", "RU", "--log-debug"});
    ASSERT_TRUE(p.options);
    EXPECT_TRUE(p.options->headless);
    EXPECT_TRUE(p.options->drive);
    EXPECT_TRUE(p.options->reset);
    EXPECT_EQ(p.options->dataDir, "/tmp/x");
    EXPECT_EQ(p.options->seed, 4294967295u);
    EXPECT_EQ(p.options->frames, 12);
    EXPECT_EQ(p.options->lang, "RU");
    EXPECT_TRUE(p.options->logDebug);
}

// A player watches the stand-in; a driven run scripts its advertisements unless told otherwise.
TEST(LaunchOptions, TheAdProviderDefaultsToDemoForPlayersAndScriptedUnderTheDriver) {
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{}, "demo"},
        {{"--drive"}, "scripted"},
        {{"--ads", "none"}, "none"},
        {{"--drive", "--ads", "demo"}, "demo"},
        {{"--ads", "scripted"}, "scripted"},
    };
    for (const auto& [args, want] : cases) {
        const ParsedLaunch p = Parse(args);
        ASSERT_TRUE(p.options);
        EXPECT_EQ(AdProviderName(*p.options), want) << (args.empty() ? "no flags" : args.back());
    }
}

TEST(LaunchOptions, RefusedFlagsEndTheRunWithAnError) {
    testing::internal::CaptureStderr();
    for (const std::vector<const char*>& args : std::vector<std::vector<const char*>>{
             {"--seed", "-1"},
             {"--seed", "4294967296"},
             {"--seed", "x"},
             {"--frames", "-2"},
             {"--frames", "1.5"},
             {"--ads", "real"},
             {"--data-dir"},
             {"--lang", "ru"},
             {"--lang", "HU"},
             {"--lang"},
             {"--unknown"},
             {"stray"},
             {"--config", "/no/such/file.json"},
             {"--config-url", "file:///etc/passwd"},
             {"--time-url", "127.0.0.1:80/api.php"},
         }) {
        SCOPED_TRACE(args[0]);
        const ParsedLaunch p = Parse(args);
        EXPECT_FALSE(p.options);
        EXPECT_NE(p.exitCode, 0);
    }
    testing::internal::GetCapturedStderr();
}

TEST(LaunchOptions, TheServerAddressesComeFromTheirFlags) {
    const ParsedLaunch p =
        Parse({"--config-url", "http://127.0.0.1:9/Data.xml", "--time-url", "https://127.0.0.1:9/api.php"});
    ASSERT_TRUE(p.options);
    EXPECT_EQ(p.options->configUrl, "http://127.0.0.1:9/Data.xml");
    EXPECT_EQ(p.options->timeUrl, "https://127.0.0.1:9/api.php");
}

TEST(LaunchOptions, HelpEndsTheRunSuccessfully) {
    testing::internal::CaptureStdout();
    const ParsedLaunch p = Parse({"--help"});
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(p.options);
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_NE(help.find("--data-dir"), std::string::npos);
}

}  // namespace
}  // namespace mi

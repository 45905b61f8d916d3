// The command line: what each flag sets, and flags that are refused before anything runs.

#include <gtest/gtest.h>

#include "app/LaunchOptions.h"

namespace mi {
namespace {

// The languages a game offers in these tests: fewer than it has members for.
const std::vector<std::string> kOffered = {"EN", "RU", "DE"};

ParsedLaunch Parse(std::vector<const char*> args, const std::vector<std::string>& offered = kOffered) {
    args.insert(args.begin(), "merge-idle");
    return ParseLaunchOptions(static_cast<int>(args.size()), args.data(), offered);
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
    // An explicit --ads wins over the default in both modes, as the row with --drive and demo
    // shows.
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

// Every refusal ends with the usage-error code, whichever of CLI11's own numbers it carries.
TEST(LaunchOptions, RefusedFlagsEndTheRunWithTheUsageErrorCode) {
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
             {"--lang", "IT"},  // a language the game has a member for but does not offer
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
        EXPECT_EQ(p.exitCode, 64);
    }
    testing::internal::GetCapturedStderr();
}

// A whole-number flag out of its range says the range in words (CLI11's own check named the
// largest double, 309 digits, as the top of --frames, or said only "Could not convert").
TEST(LaunchOptions, AWholeNumberOutOfRangeSaysTheRange) {
    struct Case {
        const char* flag;
        std::vector<const char*> refused;
        const char* says;
        std::vector<const char*> taken;
    };
    const std::vector<Case> cases = {
        {"--seed",
         {"-1", "4294967296", "x", "", "1e3", "99999999999999999999999"},
         "is no seed: a seed is a whole number from 0 to 4294967295",
         {"0", "4294967295"}},
        {"--frames",
         {"-5", "2147483648", "abc", "", "1.5", "1e3", "99999999999"},
         "is no frame count: a frame count is a whole number from 0 to 2147483647",
         {"0", "2147483647"}},
    };
    for (const Case& c : cases) {
        for (const char* value : c.refused) {
            SCOPED_TRACE(std::string(c.flag) + " " + value);
            testing::internal::CaptureStderr();
            const ParsedLaunch p = Parse({c.flag, value});
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_FALSE(p.options);
            EXPECT_EQ(p.exitCode, 64);
            EXPECT_NE(err.find(std::string(value) + " " + c.says), std::string::npos) << err;
        }
        for (const char* value : c.taken) {
            const ParsedLaunch p = Parse({c.flag, value});
            ASSERT_TRUE(p.options) << c.flag << " " << value;
            const uint64_t got = c.flag == std::string("--seed") ? uint64_t{*p.options->seed}
                                                                 : static_cast<uint64_t>(*p.options->frames);
            EXPECT_EQ(got, std::stoull(value)) << c.flag;
        }
    }
}

// Only what the assets offer is listed (and taken); without assets to say, every code the
// game knows is taken, and the launch ends on the missing assets instead.
TEST(LaunchOptions, TheLanguageFlagTakesAndListsTheOfferedLanguagesOnly) {
    testing::internal::CaptureStdout();
    Parse({"--help"});
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_NE(help.find("{EN,RU,DE}"), std::string::npos) << help;
    ASSERT_TRUE(Parse({"--lang", "DE"}).options);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Parse({"--lang", "UK"}).options);
    testing::internal::GetCapturedStderr();
    const ParsedLaunch unknownOffer = Parse({"--lang", "IT"}, {});
    ASSERT_TRUE(unknownOffer.options);
    EXPECT_EQ(unknownOffer.options->lang, "IT");
}

TEST(LaunchOptions, VersionPrintsTheGameAndItsVersion) {
    testing::internal::CaptureStdout();
    const ParsedLaunch p = Parse({"--version"});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(p.options);
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_EQ(out, "merge-idle " MI_VERSION "\n");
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
    // Ends the capture before the checks, so that their failures are printed and not swallowed.
    const std::string help = testing::internal::GetCapturedStdout();
    // The options are empty although the exit code is 0, so a caller has to look at the options,
    // not the code, to learn whether to go on.
    EXPECT_FALSE(p.options);
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_NE(help.find("--data-dir"), std::string::npos);
}

}  // namespace
}  // namespace mi

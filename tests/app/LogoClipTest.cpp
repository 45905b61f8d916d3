// The logo clip's timing: the shipped file, its table, and timings refused with their reason.

#include <gtest/gtest.h>

#include "app/LogoClip.h"
#include "platform/engine/Log.h"
#include "platform/json/SettingsAudit.h"

namespace mi {
namespace {

using json = nlohmann::json;

// Checks how the logo clip's settings become a LogoClipConfig: LoadLogoClip reads the shipped
// file, while ReadLogoClip takes JSON written in the test and a file name that begins each report.
// The reader returns a config even for bad input, so a refusal shows in two places: a line in the
// shared error log and default values in the result. The fixture empties that log before each test
// and keeps it quiet meanwhile; quiet mode still records errors, which the tests rely on.
class LogoClip : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
    }
    void TearDown() override { Log::SetQuiet(false); }
};

// Holds file and table to each other in both directions: a file key the table lacks would be
// logged as an error, and a table key the file lacks would turn up in UnusedKeys.
TEST_F(LogoClip, TheShippedFileGivesEveryKeyOfTheTableAndNothingElse) {
    {
        // The audit is never passed to the loader; it notes the reads made while it is alive, so
        // it must be created before the load. The inner braces end it before the second audit
        // starts.
        SettingsAudit audit;
        const LogoClipConfig c = LoadLogoClip();
        EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
        EXPECT_EQ(audit.UnusedKeys(), std::vector<std::string>{});
        EXPECT_LT(c.loadEvent, c.mainMenuEvent);
    }
    SettingsAudit audit;
    // An empty object leaves each key to its default, which gives the audit the defaults to hold
    // against their bounds.
    ReadLogoClip(json::object(), "logo_scene.json");
    EXPECT_EQ(audit.BadDefaults(), std::vector<std::string>{});
}

// Shortening only the length to 0.3 is refused because the events left at their defaults no longer
// fit, and the report still names loadEvent. The case with two values of 1e9 pins which report
// comes first: the length's.
TEST_F(LogoClip, ATimingOutOfOrderOrBoundsKeepsTheDefaultClip) {
    struct Case {
        json clip;
        const char* reported;
    };
    const Case cases[] = {
        // The board would come before the table had loaded.
        {{{"loadEvent", 0.5}, {"mainMenuEvent", 0.4}},
         "logo_scene.json.clip.loadEvent: the events must come in order within the clip"},
        {{{"length", 0.3}}, "logo_scene.json.clip.loadEvent: the events must come in order within the clip"},
        {{{"length", 0}}, "logo_scene.json.clip.length: 0 must be above 0 and at most 60"},
        {{{"length", 1e9}, {"mainMenuEvent", 1e9}},
         "logo_scene.json.clip.length: 1e+09 must be above 0 and at most 60"},
        {{{"loadEvent", -0.1}}, "logo_scene.json.clip.loadEvent: -0.1 lies outside 0 to 60"},
        {{{"lenght", 1}}, "logo_scene.json.clip.lenght: unknown key"},
    };
    const LogoClipConfig defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip.dump());
        Log::ClearErrors();
        const LogoClipConfig read = ReadLogoClip({{"clip", c.clip}}, "logo_scene.json");
        ASSERT_FALSE(Log::Errors().empty());
        // rfind with position 0 matches only at the start, so this is a prefix test; 0 means the
        // report begins with the expected text. Only the first error is compared, as one bad clip
        // may log several.
        EXPECT_EQ(Log::Errors()[0].rfind(c.reported, 0), 0u) << ::testing::PrintToString(Log::Errors());
        // A refusal drops the timings together: with loadEvent 0.5 and mainMenuEvent 0.4, each
        // within 0 to 60, neither is kept. Taking just one could leave a mixed clip whose events
        // are out of order.
        EXPECT_EQ(read.length, defaults.length);
        EXPECT_EQ(read.loadEvent, defaults.loadEvent);
        EXPECT_EQ(read.mainMenuEvent, defaults.mainMenuEvent);
    }
}

TEST_F(LogoClip, ATimingInOrderIsTaken) {
    // Both ends of the range are allowed: an event at 0 and an event at exactly the length, here
    // 2, pass without a report.
    const LogoClipConfig c =
        ReadLogoClip({{"clip", {{"length", 2}, {"loadEvent", 0}, {"mainMenuEvent", 2}}}}, "logo_scene.json");
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
    EXPECT_EQ(c.length, 2);
    EXPECT_EQ(c.loadEvent, 0);
    EXPECT_EQ(c.mainMenuEvent, 2);
}

TEST_F(LogoClip, ThePopAndTheBreathingAreTheFilesAndACurveIsNamedAsTheTweenLibraryNamesIt) {
    const LogoClipConfig c = ReadLogoClip(
        {{"clip", {{"popFrom", 0}, {"popEase", "InOutSine"}, {"breatheDepth", 0.1}, {"breatheRate", 6}}}},
        "logo_scene.json");
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
    EXPECT_EQ(c.popFrom, 0.0f);
    // Curve names must match in case too: InOutSine is taken here, while outBack with a small
    // first letter is refused below.
    EXPECT_EQ(c.popEase, Ease::InOutSine);
    EXPECT_EQ(c.breatheDepth, 0.1f);
    EXPECT_EQ(c.breatheRate, 6.0f);

    struct Case {
        json clip;
        const char* reported;
    };
    const Case cases[] = {
        {{{"popEase", "Wobble"}}, "logo_scene.json.clip.popEase: "},
        {{{"popEase", "outBack"}}, "logo_scene.json.clip.popEase: "},
        {{{"popFrom", 1.5}}, "logo_scene.json.clip.popFrom: 1.5 lies outside 0 to 1"},
        {{{"breatheDepth", -0.2}}, "logo_scene.json.clip.breatheDepth: -0.2 lies outside 0 to 0.5"},
    };
    const LogoClipConfig defaults;
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.clip.dump());
        Log::ClearErrors();
        const LogoClipConfig read = ReadLogoClip({{"clip", bad.clip}}, "logo_scene.json");
        // Unlike the timing cases, a bad look setting must log exactly one error, so it may not
        // set off reports about its neighbours.
        ASSERT_EQ(Log::Errors().size(), 1u);
        EXPECT_EQ(Log::Errors()[0].rfind(bad.reported, 0), 0u) << Log::Errors()[0];
        EXPECT_EQ(read.popEase, defaults.popEase);
        EXPECT_EQ(read.popFrom, defaults.popFrom);
        EXPECT_EQ(read.breatheDepth, defaults.breatheDepth);
    }
}

}  // namespace
}  // namespace mi

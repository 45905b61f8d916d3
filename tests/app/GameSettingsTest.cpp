// Settings outside the scene: the shipped file, values refused with their reason, and the
// --config file laid over both data files.

#include <gtest/gtest.h>

#include <fstream>

#include "app/AppTestSupport.h"
#include "app/config/ConfigFile.h"
#include "app/config/GameSettings.h"
#include "app/scene/MainSceneConfig.h"
#include "platform/engine/Log.h"
#include "platform/json/SettingsAudit.h"

namespace mi {
namespace {

using json = nlohmann::json;

// Matches any part of a line, so a caller can pass just the start of a message. It looks at every
// error still held in the log, so clear the log before the step under test.
bool Logged(const std::string& text) {
    for (const std::string& line : Log::Errors())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The overrides and the log outlive a single test, so both are reset around each one. A test that
// applies a config file needs no cleanup of its own.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
    }
    void TearDown() override {
        // Empty objects take the place of whatever ApplyConfigFile laid over the data files;
        // otherwise the next test to load the shipped settings would read the QA values.
        SetGameSettingsOverrides(json::object());
        SetMainSceneOverrides(json::object());
        Log::SetQuiet(false);
    }
};

TEST_F(Settings, TheShippedFileReadsWithoutAComplaint) {
    const GameSettings s = LoadGameSettings();
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
    EXPECT_TRUE(IsHttpUrl(s.configUrl));
    // rfind with position 0 can match only at the very start, so this is a prefix test: the result
    // is 0 for an https address and npos for anything else.
    EXPECT_EQ(s.timeUrl.rfind("https://", 0), 0u) << "the trusted time is only trusted over TLS";
    EXPECT_EQ(s.adsGameId.size(), 7u);
    EXPECT_DOUBLE_EQ(s.httpConnectTimeout, 5);
    EXPECT_DOUBLE_EQ(s.httpRequestTimeout, 15);
}

// The settings table and assets/config/settings.json cannot drift apart: each key of one is
// a key of the other, and no default is a value the game would refuse from the file.
TEST_F(Settings, TheTableHoldsTheShippedFilesKeysAndEveryDefaultPassesItsBound) {
    {
        // The audit has to exist before the load it watches. The inner scope ends it before the
        // second audit starts, so the two reads are kept apart.
        SettingsAudit audit;
        LoadGameSettings();
        EXPECT_EQ(audit.UnusedKeys(), std::vector<std::string>{});
        EXPECT_EQ(Log::Errors(), std::vector<std::string>{}) << "a key of the file the table lacks is reported";
    }
    SettingsAudit audit;
    // An empty object supplies no key, so every setting falls back to its default, and those
    // defaults are what the audit then judges.
    ReadGameSettings(json::object(), "settings.json");
    EXPECT_EQ(audit.BadDefaults(), std::vector<std::string>{});
}

// Each case spoils one key. All six fields are compared afterwards, so a refused value must
// neither get through nor disturb its neighbours.
TEST_F(Settings, BadValuesAreReportedAndKeepTheirDefaults) {
    const GameSettings defaults;
    struct Case {
        json data;
        // The message as it follows "settings.json.", cut short where the rest adds nothing.
        const char* reported;
    };
    const Case cases[] = {
        {{{"configUrl", "ftp://host/Data.xml"}}, "configUrl: expected an http:// or https:// address"},
        {{{"configUrl", "http:///Data.xml"}}, "configUrl: expected an http"},
        {{{"timeUrl", "https://host/a b"}}, "timeUrl: expected an http"},
        {{{"timeUrl", 7}}, "timeUrl: expected a string"},
        {{{"adsGameId", "123456"}}, "adsGameId: expected seven decimal digits"},
        {{{"adsGameId", "12345a7"}}, "adsGameId: expected seven decimal digits"},
        {{{"analyticsSink", "../elsewhere.jsonl"}}, "analyticsSink: expected a file name"},
        {{{"analyticsSink", ".."}}, "analyticsSink: expected a file name"},
        // Events appended to a file the game writes whole would leave it unreadable.
        {{{"analyticsSink", "save.json"}}, "analyticsSink: save.json is a file of the game's own"},
        {{{"analyticsSink", "save.json.bak"}}, "analyticsSink: save.json.bak is a file of the game's own"},
        {{{"analyticsSink", "prefs.json"}}, "analyticsSink: prefs.json is a file of the game's own"},
        {{{"analyticsSink", "log.txt.1"}}, "analyticsSink: log.txt.1 is a file of the game's own"},
        {{{"analyticsSink", "Data.xml"}}, "analyticsSink: Data.xml is a file of the game's own"},
        {{{"analyticsSink", "translatelist.xls"}}, "analyticsSink: translatelist.xls is a file of the game's own"},
        {{{"analyticsSink", "notifications.jsonl"}}, "analyticsSink: notifications.jsonl is a file of the game's own"},
        {{{"analyticsSink", "art-cache.bin"}}, "analyticsSink: art-cache.bin is a file of the game's own"},
        {{{"analyticsSink", "save.json.corrupt-20260101T000000Z"}}, "analyticsSink: save.json.corrupt-"},
        {{{"httpConnectTimeout", 0}}, "httpConnectTimeout: expected seconds above 0"},
        {{{"httpRequestTimeout", 86400}}, "httpRequestTimeout: expected seconds above 0 and at most 600"},
        {{{"configURL", "http://x/"}}, "configURL: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.dump());
        // Without this an earlier case could answer for a later one: the first case's message also
        // contains "configUrl: expected an http", which the second looks for.
        Log::ClearErrors();
        const GameSettings s = ReadGameSettings(c.data, "settings.json");
        EXPECT_TRUE(Logged(std::string("settings.json.") + c.reported)) << testing::PrintToString(Log::Errors());
        EXPECT_EQ(s.configUrl, defaults.configUrl);
        EXPECT_EQ(s.timeUrl, defaults.timeUrl);
        EXPECT_EQ(s.adsGameId, defaults.adsGameId);
        EXPECT_EQ(s.analyticsSink, defaults.analyticsSink);
        EXPECT_EQ(s.httpConnectTimeout, defaults.httpConnectTimeout);
        EXPECT_EQ(s.httpRequestTimeout, defaults.httpRequestTimeout);
    }
}

// Near misses of the reserved names: "save.jsonl" begins with "save.json" and "log.txt2" with
// "log.txt", yet both are accepted, so a bare prefix comparison would refuse too much.
TEST_F(Settings, AnAnalyticsSinkBesideTheGamesFilesIsTaken) {
    for (const char* sink : {"events.jsonl", "save.jsonl", "log.txt2", "analytics.jsonl"}) {
        Log::ClearErrors();
        EXPECT_EQ(ReadGameSettings({{"analyticsSink", sink}}, "settings.json").analyticsSink, sink);
        EXPECT_EQ(Log::Errors(), std::vector<std::string>{}) << sink;
    }
}

TEST_F(Settings, AConfigFileLaysItsSectionsOverBothDataFiles) {
    apptest::ScratchFolder folder;
    const auto file = folder.path() / "qa.json";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before ApplyConfigFile reads it.
    std::ofstream(file) << json{{"settings", {{"configUrl", "http://127.0.0.1:9/t.xml"}, {"httpRequestTimeout", 2}}},
                                {"main_scene", {{"gameController", {{"moneyTimer", 2.5}}}}},
                                {"_why", "a QA build with a short tick"}}
                               .dump();
    ASSERT_TRUE(ApplyConfigFile(file));
    const GameSettings s = LoadGameSettings();
    EXPECT_EQ(s.configUrl, "http://127.0.0.1:9/t.xml");
    EXPECT_DOUBLE_EQ(s.httpRequestTimeout, 2);
    // Compared with the built-in default, so this holds only while the shipped file and
    // GameSettings agree on timeUrl.
    EXPECT_EQ(s.timeUrl, GameSettings{}.timeUrl) << "a key the file leaves out keeps the shipped value";
    EXPECT_FLOAT_EQ(LoadMainSceneConfig().game.moneyTimer, 2.5f);
    // The "_why" note beside the sections must pass without a complaint, unlike the misspelt
    // "setings" in the next test.
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
}

// The four texts are JSON cut off midway, an array at the top, a misspelt section name and a
// section that is a string.
TEST_F(Settings, AConfigFileThatIsNotSectionsChangesNothing) {
    apptest::ScratchFolder folder;
    const auto file = folder.path() / "bad.json";
    for (const std::string& text : {std::string("{\"settings\": "), std::string("[1]"),
                                    std::string("{\"setings\": {\"timeUrl\": \"https://x/\"}}"),
                                    std::string("{\"settings\": \"https://x/\"}")}) {
        SCOPED_TRACE(text);
        Log::ClearErrors();
        // Opening the stream truncates the file, so each text replaces the one before.
        std::ofstream(file) << text;
        EXPECT_FALSE(ApplyConfigFile(file));
        EXPECT_FALSE(Log::Errors().empty());
        EXPECT_EQ(LoadGameSettings().timeUrl, GameSettings{}.timeUrl);
    }
}

}  // namespace
}  // namespace mi

// Analytics events: one JSON line each, appended to analytics.jsonl and never rewritten; the
// launch's texts kept in order; a file that cannot be written costs one error line, no play.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/store/DateTime.h"
#include "platform/store/StoreTestSupport.h"

namespace mi::test {
namespace {

std::vector<nlohmann::json> Lines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(ReadBytes(path));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
    }
    void TearDown() override {
        Analytics::Close();
        Log::SetQuiet(false);
        Log::ClearErrors();
    }
    std::string File() const { return folder.File(Analytics::kFileName); }
    TempFolder folder;
};

TEST_F(AnalyticsTest, EachEventIsOneLineWithUtcTimeSessionAndText) {
    Analytics::Open(folder.Path());
    Analytics::ReportEvent("[УИ] Открыт раздел меню: Прокачка");
    Analytics::ReportEvent("[Геймплей] Накопил 1k золота");

    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["text"], "[УИ] Открыт раздел меню: Прокачка");
    EXPECT_EQ(lines[1]["text"], "[Геймплей] Накопил 1k золота");
    for (const auto& line : lines) {
        EXPECT_EQ(line["session"], Analytics::SessionId());
        DateTime when;
        EXPECT_TRUE(ParseDateTime(line["time"].get<std::string>(), when)) << line.dump();
    }
    EXPECT_EQ(Analytics::Events(),
              (std::vector<std::string>{"[УИ] Открыт раздел меню: Прокачка", "[Геймплей] Накопил 1k золота"}));
    EXPECT_TRUE(Log::Errors().empty());
}

// A second launch adds to the history of the first and starts a session of its own; the
// snapshot's list holds only its own events.
TEST_F(AnalyticsTest, ALaunchAppendsToEarlierOnesUnderANewSession) {
    Analytics::Open(folder.Path());
    Analytics::ReportEvent("first");
    const std::string firstSession = Analytics::SessionId();
    Analytics::Close();

    Analytics::Open(folder.Path());
    EXPECT_TRUE(Analytics::Events().empty());
    Analytics::ReportEvent("second");

    const auto lines = Lines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["text"], "first");
    EXPECT_EQ(lines[0]["session"], firstSession);
    EXPECT_EQ(lines[1]["text"], "second");
    EXPECT_NE(lines[1]["session"], firstSession);
    EXPECT_EQ(Analytics::Events(), std::vector<std::string>{"second"});
}

// A crash halfway through a line in an earlier launch leaves it cut short: the next event
// starts on a line of its own, so only the damaged line is lost to a reader.
TEST_F(AnalyticsTest, ALineCutShortEarlierIsClosedBeforeTheNextEvent) {
    WriteBytes(File(), "{\"time\":\"2026-01-01T00:00:00.000Z\",\"text\":\"x\"}\n{\"time\":\"20");
    Analytics::Open(folder.Path());
    Analytics::ReportEvent("after the crash");

    std::istringstream in(ReadBytes(File()));
    std::vector<std::string> raw;
    for (std::string line; std::getline(in, line);) raw.push_back(line);
    ASSERT_EQ(raw.size(), 3u);
    EXPECT_EQ(raw[1], "{\"time\":\"20");
    EXPECT_EQ(nlohmann::json::parse(raw[2])["text"], "after the crash");
}

TEST_F(AnalyticsTest, AnAppendThatFailsIsLoggedOnceAndTheEventsAreStillKept) {
    // A folder where the file should be: every append fails.
    std::filesystem::create_directory(File());
    Analytics::Open(folder.Path());
    Analytics::ReportEvent("one");
    Analytics::ReportEvent("two");

    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("analytics.jsonl"), std::string::npos) << Log::Errors()[0];
    EXPECT_EQ(Analytics::Events(), (std::vector<std::string>{"one", "two"}));
}

// Anyone may leave a link under the name: a link to the save would fill it with events, one
// to nothing would make a file wherever it points. The link goes; what it pointed to stays.
TEST_F(AnalyticsTest, ASymbolicLinkUnderTheNameIsReplacedNeverWrittenThrough) {
    TempFolder elsewhere;
    WriteBytes(folder.File("save.json"), "{\"isTutorial\":false}");
    WriteBytes(elsewhere.File("notes.txt"), "the player's own file\n");
    const struct {
        std::string target, before;
    } cases[] = {
        {folder.File("save.json"), "{\"isTutorial\":false}"},
        {elsewhere.File("notes.txt"), "the player's own file\n"},
        {elsewhere.File("nothing-yet"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        Log::ClearErrors();
        std::filesystem::remove(File());
        std::filesystem::create_symlink(c.target, File());
        Analytics::Open(folder.Path());
        Analytics::ReportEvent("an event");
        Analytics::ReportEvent("another");
        Analytics::Close();

        EXPECT_EQ(std::filesystem::exists(c.target), !c.before.empty());
        if (!c.before.empty()) {
            EXPECT_EQ(ReadBytes(c.target), c.before);
        }
        EXPECT_FALSE(std::filesystem::is_symlink(File()));
        EXPECT_EQ(Lines(File()).size(), 2u);
        EXPECT_TRUE(ErrorLogged({"analytics.jsonl", "symbolic link"})) << AllErrors();
    }
}

// A device's history is kept, but never more than two files of it.
TEST_F(AnalyticsTest, AFullFileBecomesTheOlderOneAndANewFileBegins) {
    const std::string line = "{\"time\":\"2026-01-01T00:00:00.000Z\",\"session\":\"0\",\"text\":\"old\"}\n";
    std::string full;
    while (full.size() < static_cast<size_t>(Analytics::kMaxFileBytes)) full += line;
    WriteBytes(File(), full);
    WriteBytes(File() + ".1", "the oldest\n");
    Analytics::Open(folder.Path());
    Analytics::ReportEvent("new");

    EXPECT_EQ(folder.Names("analytics"), (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
    EXPECT_TRUE(ReadBytes(File() + ".1") == full);
    ASSERT_EQ(Lines(File()).size(), 1u);
    EXPECT_EQ(Lines(File())[0]["text"], "new");
    EXPECT_TRUE(Log::Errors().empty()) << AllErrors();
}

TEST_F(AnalyticsTest, WithNoFileOpenEventsAreKeptInMemoryOnly) {
    Analytics::Open(folder.Path());
    Analytics::Close();
    Analytics::ReportEvent("in a test of pure logic");
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(Analytics::Events().back(), "in a test of pure logic");
    EXPECT_TRUE(Log::Errors().empty());
}

}  // namespace
}  // namespace mi::test

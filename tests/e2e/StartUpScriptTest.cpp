// The start-up through the real binary: the logo while the element table loads from a local
// server of the test's own, then the board, whatever the server does.

#include <gtest/gtest.h>

#include <fstream>

#include "e2e/DriverProcess.h"
#include "platform/net/LocalHttpServer.h"

namespace mi::e2e {
namespace {

using test::HttpReply;

// Two elements only, against 24 in the built-in table, so the size of gameData tells which table
// the game took.
const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<MergeData><elements>
  <element id="0"><reputationScores>3</reputationScores><description>From the server</description></element>
  <element id="1"><reputationScores>8</reputationScores><description>Second</description></element>
</elements></MergeData>
)";

// Read in binary so that the stored download can be compared with kTable byte for byte. A missing
// file gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// GoogleTest builds a new fixture for each test, so every test starts with its own data folder and
// server; only launches within one test share them.
class StartUp : public ::testing::Test {
protected:
    // A launch whose element table comes from the test's server, with a short request
    // timeout so that a hang ends in a second.
    std::unique_ptr<DriverProcess> Launch() {
        const auto config = data.path() / "qa-config.json";
        // The temporary stream closes at the end of this statement, so the settings are complete
        // on disk before the game starts.
        std::ofstream(config) << R"({"settings": {"httpRequestTimeout": 1, "httpConnectTimeout": 1}})";
        // The --config file sits beside the save; the game never lists the folder.
        return std::make_unique<DriverProcess>(
            data.path(), std::vector<std::string>{"--config", config.string(), "--config-url",
                                                  server.Url("/ftp/MergeData/Data.xml")});
    }

    TempFolder data;
    test::LocalHttpServer server;
};

TEST_F(StartUp, ADownloadedTableIsKeptInTheDataFolderAndUsed) {
    // The answer is set before the launch because the game asks for the table while starting up.
    server.Answer("/ftp/MergeData/Data.xml", {200, kTable});
    auto game = Launch();
    // Asked before anything moves the game on, so it must still be on the logo.
    const json first = game->Send({{"cmd", "state"}});
    EXPECT_EQ(first["scene"], "Logo");
    const json s = game->ReachMainMenu();
    EXPECT_EQ(s["timeScale"], 1.0);
    ASSERT_EQ(s["gameData"].size(), 2u);
    EXPECT_EQ(s["gameData"][0]["description"], "From the server");
    EXPECT_EQ(s["gameData"][1]["reputationScores"], 8);
    EXPECT_EQ(ReadFile(data.path() / "Data.xml"), kTable);
    EXPECT_EQ(s["log_errors"], json::array());
    EXPECT_EQ(server.Hits("/ftp/MergeData/Data.xml"), 1);
}

TEST_F(StartUp, EveryServerFailureEndsOnTheBoardWithTheBuiltInTable) {
    struct Case {
        const char* name;
        HttpReply reply;
    };
    // Most bodies build on the good table so that only the named fault can cause the refusal. The
    // bad id replaces the first "1" in quotes, which is the second element's id, as version="1.0"
    // does not match. The oversized body adds 1048577 spaces, one more than 1 << 20.
    const Case cases[] = {
        {"error status", {500, kTable}},
        {"hang past the timeout", {200, kTable, HttpReply::Way::Hang}},
        {"garbage body", {200, "<html>Service unavailable"}},
        {"a table whose id is not a number", {200, std::string(kTable).replace(std::string(kTable).find("\"1\""), 3, "\"one\"")}},
        {"oversized body", {200, std::string(kTable) + std::string((1 << 20) + 1, ' ')}},
        {"slow drip past the timeout", {200, kTable, HttpReply::Way::Drip, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file so that one found afterwards can only come from this case. Removing a
        // file that is not there is no error.
        std::filesystem::remove(data.path() / "Data.xml");
        server.Answer("/ftp/MergeData/Data.xml", c.reply);
        auto game = Launch();
        const json s = game->ReachMainMenu();
        EXPECT_EQ(s["timeScale"], 1.0);
        ASSERT_EQ(s["gameData"].size(), 24u);
        EXPECT_EQ(s["gameData"][0]["description"], "Coin");
        EXPECT_FALSE(std::filesystem::exists(data.path() / "Data.xml")) << "only a good table is kept";
        EXPECT_NE(game->Log().find("using the built-in table"), std::string::npos);
    }
}

TEST_F(StartUp, AnEarlierDownloadIsNotUsedWhenTheServerIsDown) {
    // A good table with two elements lies ready, so the 24 found below show that it was passed
    // over.
    std::ofstream(data.path() / "Data.xml") << kTable;
    auto game = std::make_unique<DriverProcess>(data.path());  // nothing listens for the table
    const json s = game->ReachMainMenu();
    EXPECT_EQ(s["gameData"].size(), 24u);
    // The board must come up within 60 frames, so a dead server may not hold the player on the
    // logo.
    EXPECT_LT(s["frame"], 60);
    EXPECT_EQ(ReadFile(data.path() / "Data.xml"), kTable) << "an earlier good copy stays";
}

TEST_F(StartUp, TheScreenShapeIsStoredForTheMainScene) {
    auto game = std::make_unique<DriverProcess>(data.path());
    game->ReachMainMenu();
    game->Send({{"cmd", "quit"}});
    // Parsing throws if the file is missing or broken, which GoogleTest reports as a failure of
    // this test.
    const json prefs = json::parse(ReadFile(data.path() / "prefs.json"));
    EXPECT_EQ(prefs["screenSize"], 1) << "the 540 x 960 headless screen is 16:9 portrait";
}

}  // namespace
}  // namespace mi::e2e

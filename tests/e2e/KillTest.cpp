// The real binary killed with SIGKILL at random moments, in the real-time loop and under the
// driver. After every kill save.json must parse and load, and hold at least what the last
// acknowledged change saved. Kept short in the test suite; MI_LONG_KILLS=N runs N kills of
// each kind instead (the attack that found nothing in 5 700 kills ran so).

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/DriverProcess.h"
#include "platform/engine/Log.h"
#include "platform/store/JsonStore.h"

namespace mi::e2e {
namespace {

int Kills(int short_) {
    const char* env = std::getenv("MI_LONG_KILLS");
    return env != nullptr && std::atoi(env) > 0 ? std::atoi(env) : short_;
}

// The save as the next launch reads it: whole and from the file itself, never a new game.
json LoadSave(const std::filesystem::path& dir) {
    Log::SetQuiet(true);
    JsonStore store(dir.string(), "save.json");
    Log::SetQuiet(false);
    EXPECT_EQ(store.LoadedFrom(), JsonStore::Origin::File) << "the save did not load after a kill";
    EXPECT_TRUE(Log::Errors().empty());
    Log::ClearErrors();
    return store.Document();
}

int SavedMoneyLog(const json& save) {
    return save.contains("moneyScores") ? save["moneyScores"].value("log", -1) : -1;
}

// Under the driver every change is acknowledged by the reply to the step that ends its frame;
// the kill comes while later changes are still being sent and run.
TEST(KillTest, ADrivenGameKilledAnywhereKeepsEveryAcknowledgedChange) {
    TempFolder data;
    std::ofstream(data.path() / "save.json") << R"({"isTutorial": false})";
    std::mt19937 random(20261224);
    int acknowledged = 0;  // the money is 1 x 10^(10 + change number)
    const int kills = Kills(6);
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        DriverProcess game(data.path());
        game.ReachMainMenu();
        game.Send({{"cmd", "step"}});
        const int acked = std::uniform_int_distribution<int>(0, 4)(random);
        for (int i = 0; i < acked; ++i) {
            ++acknowledged;
            game.Send({{"cmd", "debug"}, {"money", {{"value", 1}, {"log", 10 + acknowledged}}}});
            ASSERT_TRUE(game.Send({{"cmd", "step"}})["ok"]);
        }
        // Changes in flight, unacknowledged, then the kill somewhere among them.
        std::ostringstream flight;
        for (int i = 1; i <= 20; ++i) {
            flight << json{{"cmd", "debug"}, {"money", {{"value", 1}, {"log", 10 + acknowledged + i}}}}.dump() << '\n'
                   << R"({"cmd":"step","frames":2})" << '\n';
        }
        game.Write(flight.str());
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        ::kill(game.pid(), SIGKILL);
        EXPECT_EQ(game.Wait(), 128 + SIGKILL);

        const json save = LoadSave(data.path());
        ASSERT_FALSE(save.value("isTutorial", true)) << "the kill lost the save: " << save.dump().substr(0, 300);
        const int saved = SavedMoneyLog(save);
        if (acknowledged > 0) {
            EXPECT_GE(saved, 10 + acknowledged) << "an acknowledged change was lost";
        }
        // What went further than the acknowledged changes is the new floor.
        acknowledged = std::max(acknowledged, saved - 10);
    }
}

// In real time the money tick saves (every 50 ms here); a kill at any moment must leave a
// save that loads, and never one with less money than the save the launch started from.
TEST(KillTest, ARealTimeGameKilledAnywhereLeavesASaveThatLoads) {
    TempFolder data;
    std::ofstream(data.path() / "save.json") << json{
        {"isTutorial", false},
        {"moneyScores", {{"value", 1}, {"log", 3}}},
        {"elementPositions", json::array({{{"isFree", true}, {"typeElement", 5}}, {{"isFree", true}, {"typeElement", 3}}})}}
                                                    .dump();
    const std::filesystem::path config = data.path() / "fast-ticks.json";
    std::ofstream(config) << R"({"main_scene": {"gameController": {"moneyTimer": 0.05}}})";
    std::mt19937 random(20261225);
    double floor = 1000;
    const int kills = Kills(6);
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        auto game = DriverProcess::WithArgs(
            data.path(), {"--headless", "--data-dir", data.path().string(), "--config", config.string(), "--config-url",
                          "http://127.0.0.1:9/Data.xml", "--time-url", "http://127.0.0.1:9/api.php"});
        ASSERT_TRUE(game->WaitForLog("scene 'MainMenu' loading")) << game->Log();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 600)(random)));
        ::kill(game->pid(), SIGKILL);
        EXPECT_EQ(game->Wait(), 128 + SIGKILL);

        const json save = LoadSave(data.path());
        ASSERT_TRUE(save.contains("moneyScores")) << save.dump().substr(0, 300);
        const double money = save["moneyScores"]["value"].get<double>() * std::pow(10.0, save["moneyScores"]["log"].get<int>());
        EXPECT_GE(money, floor * (1 - 1e-6)) << "the money went back";
        floor = std::max(floor, money);
        ASSERT_EQ(save["elementPositions"][0]["typeElement"], 5);
    }
    EXPECT_GT(floor, 1000) << "no tick ever saved before a kill";
}

}  // namespace
}  // namespace mi::e2e

// The real binary killed with SIGKILL at random moments, in the real-time loop and under the
// driver. After every kill save.json must parse and load, and hold at least what the last
// acknowledged change saved: money, a gift's elements, purchases, boosters and discoveries. Kept short in the test suite; MI_LONG_KILLS=N runs N kills of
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
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// Polls save.json (replaced whole by each write, so never read half-written) until it holds
// more money than `floor`; false after half a minute.
bool WaitForSavedMoneyAbove(const std::filesystem::path& dir, double floor) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(dir / "save.json");
        const json save = json::parse(in, nullptr, false);
        if (!save.is_discarded() && save.contains("moneyScores")) {
            const double money =
                save["moneyScores"].value("value", 0.0) * std::pow(10.0, save["moneyScores"].value("log", 0));
            if (money > floor) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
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

// A command that acts between frames (a press, a QA cheat) is acknowledged by its own reply:
// a crash right after it, with no frame between, keeps what it did. Before, it waited for
// the next frame's end to be written, and the crash took a purchase, a booster, a placed
// element or a language picked.
TEST(KillTest, ACrashRightAfterACommandsReplyKeepsWhatTheCommandDid) {
    struct Case {
        const char* name;
        std::vector<json> commands;
        std::function<void(const json& state)> kept;
    };
    const std::vector<Case> cases = {
        {"a purchase",
         {{{"cmd", "press"}, {"op", "GameUI.OpenBonusWindow"}},
          {{"cmd", "press"}, {"op", "BonusController.BonusTimeSpawn"}, {"arg", 0}}},
         [](const json& s) { EXPECT_EQ(s["upgrades"]["levels"][0], 1); }},
        {"a booster",
         {{{"cmd", "press"}, {"op", "GameUI.OpenTimeBonusWindow"}},
          {{"cmd", "ads"}, {"ready", true}, {"next", {"finished"}}},
          {{"cmd", "press"}, {"op", "BonusController.ActivateMoneyBonus"}}},
         [](const json& s) { EXPECT_TRUE(s["boosters"]["money"]["effect"].get<bool>()) << s["boosters"]; }},
        {"an element placed",
         {{{"cmd", "debug"}, {"place", {{"pos", 3}, {"rank", 6}}}}},
         [](const json& s) {
             EXPECT_EQ(s["board"][3]["kind"], "element");
             EXPECT_EQ(s["board"][3]["typeElement"], 6);
         }},
        {"a language picked",
         {{{"cmd", "press"}, {"op", "GameUI.OpenMenu"}}, {{"cmd", "press"}, {"op", "FlagUI.Select"}, {"arg", "DE"}}},
         [](const json& s) { EXPECT_EQ(s["language"], "DE"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        std::ofstream(data.path() / "save.json") << R"({"isTutorial": false, "isNotFirstBossFight": true})";
        DriverProcess game(data.path());
        game.ReachMainMenu();
        ASSERT_TRUE(game.Send({{"cmd", "step"}})["ok"]);
        ASSERT_TRUE(game.Send({{"cmd", "debug"}, {"money", {{"value", 1}, {"log", 6}}}})["ok"]);
        game.Send({{"cmd", "advance"}, {"seconds", 5.1}});  // a tick lets the buy buttons follow the money
        for (const json& command : c.commands) {
            const json reply = game.Send(command);
            ASSERT_TRUE(reply.value("ok", false)) << command.dump() << " -> " << reply.dump();
        }
        ASSERT_TRUE(game.Send({{"cmd", "crash"}})["ok"]);
        game.ReachMainMenu();
        game.Send({{"cmd", "step"}});
        c.kept(game.Send({{"cmd", "state"}}));
    }
}

// Play that changes more than the money between two ticks, killed while it goes on: a watched
// gift dropping its elements, purchases, boosters switched on, ranks the magnet makes behind
// the window of another. Each kill starts from a fresh save; what the last acknowledged
// state showed must be in the save after the kill and back on the next launch.
class KilledPlay : public ::testing::Test {
protected:
    struct Scenario {
        const char* name;
        // Acknowledged, before the changes begin.
        std::function<void(DriverProcess&)> start;
        // Change number k: the commands of one step of play (the last a step).
        std::function<std::vector<json>(int k)> change;
        // What the acknowledged state showed, against the save after the kill and the game
        // launched again on it.
        std::function<void(const json& acked, const json& save, DriverProcess& again)> check;
    };

    static json Ok(DriverProcess& game, const json& request) {
        json reply = game.Send(request);
        EXPECT_EQ(reply.value("ok", false), true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    static json State(DriverProcess& game) { return Ok(game, {{"cmd", "state"}}); }
    static std::unique_ptr<DriverProcess> Launch(const std::filesystem::path& dir, const std::filesystem::path& config) {
        auto game = std::make_unique<DriverProcess>(dir, std::vector<std::string>{"--config", config.string()});
        game->ReachMainMenu();
        Ok(*game, {{"cmd", "step"}});
        return game;
    }
    static int SavedElements(const json& save) {
        int n = 0;
        for (const json& p : save.value("elementPositions", json::array())) {
            n += p.value("isFree", false) && p.value("typeElement", -1) >= 0 ? 1 : 0;
        }
        return n;
    }

    void Run(const Scenario& s) {
        SCOPED_TRACE(s.name);
        TempFolder data;
        const std::filesystem::path config = data.path() / "quiet.json";
        // No random event to interrupt the play under test.
        std::ofstream(config) << R"({"main_scene": {"gameController": {
            "surpriceProbability": [-1, -1], "happyTimeProbability": -1, "piggyProbability": -1,
            "bossProbability": -1}}})";
        std::mt19937 random(20261226);
        const int kills = Kills(3);
        for (int kill = 0; kill < kills; ++kill) {
            SCOPED_TRACE("kill " + std::to_string(kill));
            std::filesystem::remove(data.path() / "save.json.bak");
            std::ofstream(data.path() / "save.json") << R"({"isTutorial": false, "isNotFirstBossFight": true})";
            std::unique_ptr<DriverProcess> game = Launch(data.path(), config);
            s.start(*game);
            json acked = State(*game);
            int k = 0;
            for (const int acks = std::uniform_int_distribution<int>(1, 4)(random); k < acks; ++k) {
                for (const json& command : s.change(k)) Ok(*game, command);
                acked = State(*game);
            }
            std::ostringstream flight;
            for (int i = 0; i < 20; ++i, ++k) {
                for (const json& command : s.change(k)) flight << command.dump() << '\n';
            }
            game->Write(flight.str());
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
            ::kill(game->pid(), SIGKILL);
            EXPECT_EQ(game->Wait(), 128 + SIGKILL);
            game.reset();

            const json save = LoadSave(data.path());
            std::unique_ptr<DriverProcess> again = Launch(data.path(), config);
            s.check(acked, save, *again);
            if (::testing::Test::HasFailure()) return;
        }
    }
};

TEST_F(KilledPlay, AWatchedGiftsElementsAreKeptAsTheyLandAndTheRestLandsAfterTheKill) {
    int count = 0;
    Run({"gift drop",
         [&](DriverProcess& game) {
             Ok(game, {{"cmd", "debug"}, {"event", "gift"}});
             Ok(game, {{"cmd", "step"}});
             const json s = State(game);
             count = s["events"]["countGenerate"];
             int gift = -1;
             for (size_t i = 0; i < s["board"].size(); ++i) gift = s["board"][i]["kind"] == "gift" ? int(i) : gift;
             ASSERT_GE(gift, 0);
             Ok(game, {{"cmd", "tap"}, {"pos", gift}});
             Ok(game, {{"cmd", "press"}, {"op", "GameUI.CloseSurpriseWindow"}});
             Ok(game, {{"cmd", "ads"}, {"ready", true}, {"next", {"finished"}}});
             Ok(game, {{"cmd", "press"}, {"op", "GameUI.ActivateSurprise"}});
         },
         [](int) { return std::vector<json>{{{"cmd", "step"}, {"frames", 6}}}; },
         [&](const json& acked, const json& save, DriverProcess& again) {
             const int shown = static_cast<int>(acked["stackElements"].size());
             EXPECT_GE(SavedElements(save), shown) << "elements the player saw land were lost";
             // The drop was paid for: what had not landed yet lands now (generation holds
             // back past 15 elements, and so does the drop).
             Ok(again, {{"cmd", "advance"}, {"seconds", 6}});
             EXPECT_GE(State(again)["stackElements"].size(), static_cast<size_t>(std::min(count, 16)));
         }});
}

TEST_F(KilledPlay, EveryAcknowledgedPurchaseKeepsItsLevelAndItsSpawnRank) {
    Run({"purchases",
         [](DriverProcess& game) {
             Ok(game, {{"cmd", "debug"}, {"money", {{"value", 1}, {"log", 12}}}});
             Ok(game, {{"cmd", "advance"}, {"seconds", 5.1}});  // a tick lets the buy buttons follow the money
             Ok(game, {{"cmd", "press"}, {"op", "GameUI.OpenBonusWindow"}});
         },
         [](int) {
             return std::vector<json>{{{"cmd", "press"}, {"op", "BonusController.BonusRang"}, {"arg", 2}},
                                      {{"cmd", "step"}}};
         },
         [](const json& acked, const json& save, DriverProcess& again) {
             const int bought = acked["upgrades"]["levels"][2];
             EXPECT_GE(bought, 1);
             EXPECT_GE(save.value("bonusLevel2", -1), bought);
             EXPECT_GE(save.value("currentElementsRang", -1), bought) << "the spawn rank a step behind the level";
             const json s = State(again);
             EXPECT_GE(s["upgrades"]["levels"][2].get<int>(), bought);
             EXPECT_GE(s["spawnRank"].get<int>(), bought);
         }});
}

TEST_F(KilledPlay, EveryAcknowledgedBoosterRunsOnAfterTheKill) {
    static const char* const kActivate[] = {"BonusController.ActivateMoneyBonus",
                                            "BonusController.ActivateBonusReputation",
                                            "BonusController.ActivateBonusMaxTimeSpawn",
                                            "BonusController.ActivateMagnetTimeSpawn"};
    static const char* const kNames[] = {"money", "reputation", "spawn", "magnet"};
    Run({"booster starts",
         [](DriverProcess& game) {
             Ok(game, {{"cmd", "ads"},
                       {"ready", true},
                       {"next", {"finished", "finished", "finished", "finished"}}});
             Ok(game, {{"cmd", "press"}, {"op", "GameUI.OpenTimeBonusWindow"}});
         },
         [](int k) {
             std::vector<json> commands;
             if (k < 4) commands.push_back({{"cmd", "press"}, {"op", kActivate[k]}});
             commands.push_back({{"cmd", "step"}});
             return commands;
         },
         [](const json& acked, const json& save, DriverProcess& again) {
             const json s = State(again);
             int started = 0;
             for (const char* name : kNames) {
                 if (!acked["boosters"][name]["effect"].get<bool>()) continue;
                 ++started;
                 EXPECT_TRUE(s["boosters"][name]["effect"].get<bool>()) << name;
                 EXPECT_TRUE(s["boosters"][name]["cooldown"].get<bool>()) << name;
             }
             EXPECT_GE(started, 1);
             EXPECT_TRUE(save.value("isActiveMoneyBonus", false));
         }});
}

TEST_F(KilledPlay, EveryRankMadeBehindAnotherRanksWindowIsInTheCollection) {
    Run({"discoveries",
         [](DriverProcess& game) {
             // The magnet merges the two coins into rank 1, whose window then shows (and is
             // never closed), and then the two placed elements of rank 1 into rank 2, behind it.
             for (int pos = 0; pos < 4; ++pos) {
                 Ok(game, {{"cmd", "debug"}, {"place", {{"pos", pos}, {"rank", pos / 2}}}});
             }
             Ok(game, {{"cmd", "debug"}, {"event", "magnet"}});
             Ok(game, {{"cmd", "advance"}, {"seconds", 3.5}});
             const json s = State(game);
             ASSERT_TRUE(std::find(s["shown"].begin(), s["shown"].end(), "newElementWindow") != s["shown"].end());
         },
         [](int) { return std::vector<json>{{{"cmd", "step"}, {"frames", 20}}}; },
         [](const json& acked, const json& save, DriverProcess& again) {
             const json s = State(again);
             int highest = 0;
             for (const json& p : acked["board"]) {
                 if (p["kind"] != "element") continue;
                 const int rank = p["typeElement"];
                 highest = std::max(highest, rank);
                 EXPECT_TRUE(s["collection"][rank].get<bool>()) << "rank " << rank << " was on the board";
                 const json kept = save.value("collection", json::array());
                 if (rank > 0) {
                     EXPECT_TRUE(kept.size() > static_cast<size_t>(rank) && kept[rank].value("isOpen", false))
                         << "rank " << rank << " is not in the saved collection";
                 }
             }
             EXPECT_EQ(highest, 2);
         }});
}

// In real time the money ticks every 50 ms here and the ticks are written at most once a
// second; a kill at any moment must leave a save that loads, and never one with less money
// than the save the launch started from.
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
        if (kill + 1 < kills) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 600)(random)));
        } else {
            // The real-time loop spaces its writes, so a kill within the first moments may
            // come before any tick reached the disk; the last launch waits until one has
            // (however slow the machine), then dies at a random moment after it.
            ASSERT_TRUE(WaitForSavedMoneyAbove(data.path(), floor)) << game->Log();
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 200)(random)));
        }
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

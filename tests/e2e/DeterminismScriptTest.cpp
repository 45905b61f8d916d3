// The whole game replays exactly: two processes of the real binary, given the same seed and
// the same commands, play ten simulated minutes side by side and answer every command alike.
// The ten minutes hold what a player meets: elements spawned (the spawn button tapped),
// dragged, merged, moved and swapped; the first thief at 1000 money caught and its fight won
// with swipes; purchases in the shop; boosters through scripted advertisements, one view
// skipped; a gift taken; every board event the QA cheats start (gift, pickup, happy time,
// magnet, piggy bank, thief); a restart at minute five; a later fight lost on the clock.
//
// The states at minutes five and ten and the save the game leaves behind must also equal the
// golden record in tests/e2e/golden/ten-minutes.json, so a change meant to keep the
// behaviour (moving code between folders) shows at once when it does not. A change of
// behaviour that is meant records it again: MI_UPDATE_GOLDEN=1 writes the file (and the
// commit says why).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

// What is left out of the comparison, and why each cannot be the same in two runs:
// - the save's wall-clock moments ("savedData", "boostersSeen", "dataMainMenu": when the
//   time trackers and the booster clocks were last written, a date of the machine's clock at
//   the launch) and the device's boot id and uptime beside each ("...Uptime"), which are the
//   machine's, not the game's;
// - the state's "frame" counts the frames of the start-up scene too, and how many frames it
//   waits for the element table's (failed) download over the loopback depends on the
//   machine; the game clock stands still meanwhile. It is compared as the frames since the
//   board came up in this launch.
const std::set<std::string> kMachineSaveKeys = {
    "savedData", "savedDataUptime", "boostersSeen", "boostersSeenUptime", "dataMainMenu", "dataMainMenuUptime",
};

json SaveAsCompared(const std::filesystem::path& folder) {
    std::ifstream in(folder / "save.json");
    json save = json::parse(in, nullptr, false);
    if (!save.is_object()) return json("save.json unreadable");
    for (const std::string& key : kMachineSaveKeys) save.erase(key);
    return save;
}

// Where two documents differ, as "path: a | b", at most `limit` of them.
void Differences(const json& a, const json& b, const std::string& path, std::vector<std::string>& out, size_t limit = 20) {
    if (out.size() >= limit) return;
    if (a.is_object() && b.is_object()) {
        std::set<std::string> keys;
        for (const auto& [k, v] : a.items()) keys.insert(k);
        for (const auto& [k, v] : b.items()) keys.insert(k);
        for (const std::string& k : keys) {
            Differences(a.contains(k) ? a[k] : json("<absent>"), b.contains(k) ? b[k] : json("<absent>"), path + "." + k, out, limit);
        }
    } else if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i) Differences(a[i], b[i], path + "[" + std::to_string(i) + "]", out, limit);
    } else if (a != b) {
        out.push_back(path + ": " + a.dump().substr(0, 200) + " | " + b.dump().substr(0, 200));
    }
}

std::string DifferencesText(const json& a, const json& b) {
    std::vector<std::string> lines;
    Differences(a, b, "", lines);
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// One launch of the binary; `boardFrame` is the frame its board came up at.
struct Player {
    TempFolder data;
    std::unique_ptr<DriverProcess> game;
    long boardFrame = 0;
};

// The two processes, sent every command together; each pair of replies must be the same.
class Twins {
public:
    Twins() {
        for (Player& p : players_) {
            std::ofstream(p.data.path() / "save.json") << R"({"isTutorial": false})";
            p.game = std::make_unique<DriverProcess>(p.data.path(), std::vector<std::string>{"--seed", "11"});
        }
        ReachBoard();
    }

    // The reply of the first process, once the second has answered the same.
    json Send(const json& request) {
        for (Player& p : players_) p.game->Write(request.dump() + "\n");
        json replies[2];
        for (int i = 0; i < 2; ++i) {
            const std::string line = players_[i].game->ReadLine();
            replies[i] = json::parse(line, nullptr, false);
            if (replies[i].is_object() && replies[i].contains("frame")) {
                replies[i]["frame"] = replies[i]["frame"].get<long>() - players_[i].boardFrame;
            }
        }
        // Compared whole, reported by the keys that differ (a state is long). Once apart, the
        // two games only drift further: the script stops at the first difference.
        if (replies[0] != replies[1]) {
            ADD_FAILURE() << "the two games answer " << request.dump() << " differently:"
                          << DifferencesText(replies[0], replies[1]);
            throw std::runtime_error("the two games went apart; the script stops here");
        }
        if (replies[0].contains("frames")) seconds_ += replies[0]["frames"].get<double>() / 60.0;
        return replies[0];
    }

    // After a start or a restart: each game steps its start-up scene at its own pace, then
    // both run the board's first frame.
    void ReachBoard() {
        for (Player& p : players_) p.boardFrame = p.game->ReachMainMenu()["frame"].get<long>();
        Send({{"cmd", "step"}, {"frames", 1}});
    }

    // The saves on disk, compared like the replies.
    json Saves() {
        const json a = SaveAsCompared(players_[0].data.path());
        const json b = SaveAsCompared(players_[1].data.path());
        EXPECT_TRUE(a == b) << "the two saves differ:" << DifferencesText(a, b);
        return a;
    }

    void Quit() {
        Send({{"cmd", "quit"}});
        for (Player& p : players_) EXPECT_EQ(p.game->Wait(), 0) << p.game->Log();
    }

    // Simulated seconds of the board since the first launch: the frames every command ran
    // (advances, drags, taps, swipes).
    double seconds() const { return seconds_; }

private:
    Player players_[2];
    double seconds_ = 0;
};

bool Shows(const json& state, const std::string& field) {
    for (const json& name : state["shown"]) {
        if (name == field) return true;
    }
    return false;
}

double Money(const json& state) { return state["money"]["value"].get<double>() * std::pow(10.0, state["money"]["log"].get<int>()); }

// The windows the game opens by itself, and what closes each.
const std::map<std::string, std::string> kWindowsTheGameOpens = {
    {"newElementWindow", "CollectionController.CloseNewElementWindow"},
    {"activateWindowMoney", "Hide.activateWindowMoney"},
    {"activateWindowReputation", "Hide.activateWindowReputation"},
    {"activateWindowMaxSpawn", "Hide.activateWindowMaxSpawn"},
    {"activateWindowMagnet", "Hide.activateWindowMagnet"},
    {"moneyOffer", "GameUI.CloseMoneyScores"},
};

class DeterminismScript : public ::testing::Test {
protected:
    json Ok(const json& request) {
        json reply = twins.Send(request);
        EXPECT_EQ(reply.value("ok", false), true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    json State() { return Ok({{"cmd", "state"}}); }
    void Press(const std::string& op) { Ok({{"cmd", "press"}, {"op", op}}); }
    void Press(const std::string& op, int arg) { Ok({{"cmd", "press"}, {"op", op}, {"arg", arg}}); }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    static int Find(const json& state, const std::string& kind) {
        for (size_t i = 0; i < state["board"].size(); ++i) {
            if (state["board"][i]["kind"] == kind) return static_cast<int>(i);
        }
        return -1;
    }

    void CloseWindowsTheGameOpened() {
        for (int round = 0; round < 6; ++round) {
            const json s = State();
            auto open = std::find_if(kWindowsTheGameOpens.begin(), kWindowsTheGameOpens.end(),
                                     [&](const auto& w) { return Shows(s, w.first); });
            if (open == kWindowsTheGameOpens.end()) return;
            Press(open->second);
        }
    }

    // Drags the first pair of equal ranks together, lowest rank first, up to `count` times.
    void MergePairs(int count) {
        for (int n = 0; n < count; ++n) {
            CloseWindowsTheGameOpened();
            const json s = State();
            if (s["thief"] != 0 || s["isBossFight"] == true) return;
            std::map<int, std::vector<int>> byRank;
            for (size_t i = 0; i < s["board"].size(); ++i) {
                if (s["board"][i]["kind"] == "element") byRank[s["board"][i]["typeElement"].get<int>()].push_back(static_cast<int>(i));
            }
            auto pair = std::find_if(byRank.begin(), byRank.end(), [](const auto& r) { return r.second.size() >= 2; });
            if (pair == byRank.end()) return;
            Ok({{"cmd", "drag"}, {"from", pair->second[0]}, {"to", pair->second[1]}});
        }
        CloseWindowsTheGameOpened();
    }

    // The player's routine for `seconds`: every five, two taps on the spawn button and a few
    // merges, unless a thief is about.
    void Play(double seconds) {
        const double end = twins.seconds() + seconds;
        while (end - twins.seconds() >= 1.0 / 60) {
            CloseWindowsTheGameOpened();
            const json s = State();
            if (s["thief"] == 0 && s["isBossFight"] == false) {
                Press("GameController.SpawnElementTimeReduction");
                Press("GameController.SpawnElementTimeReduction");
                MergePairs(3);
            }
            Advance(std::min(5.0, end - twins.seconds()));
        }
    }
    void PlayUntil(double second) { Play(second - twins.seconds()); }

    // A tap on the thief: the first one's attack window leads into the fight, a later thief
    // starts it at once.
    json CatchTheThief() {
        json s = State();
        const int at = Find(s, "thief");
        EXPECT_GE(at, 0) << "no thief on the board";
        Ok({{"cmd", "tap"}, {"pos", at}});
        s = State();
        if (s["boss"]["window"] == "attack") {
            Press("GameController.OpenBossWindow");
            s = State();
        }
        EXPECT_EQ(s["boss"]["window"], "fight");
        return s;
    }
    void WinTheFightWithSwipes() {
        json s = CatchTheThief();
        for (int stroke = 0; s["boss"]["window"] == "fight" && stroke < 100; ++stroke) {
            json points = json::array();
            for (int i = 0; i <= 16; ++i) {
                const double t = stroke % 2 == 0 ? i / 16.0 : 1 - i / 16.0;
                // A slight zigzag, in steps a double holds exactly on every build.
                points.push_back({s["boss"]["x"].get<double>() - 4 + 8 * t, s["boss"]["y"].get<double>() + (i % 2 == 0 ? 0.25 : -0.25)});
            }
            Ok({{"cmd", "swipe"}, {"points", points}});
            s = State();
        }
        EXPECT_EQ(s["boss"]["window"], "win");
        Press("GameController.CloseBossWindow");
    }
    void LoseTheFightOnTheClock() {
        CatchTheThief();
        const double clock = State()["boss"]["bossFightTimer"].get<double>();
        Ok({{"cmd", "tap"}, {"x", 0}, {"y", 6.5}});  // the blade touches down beside the boss: the clock runs
        Advance(clock + 0.1);
        EXPECT_EQ(State()["boss"]["window"], "lose");
        Press("GameController.CloseLoseBossWindow");
    }

    Twins twins;
};

std::filesystem::path GoldenFile() { return std::filesystem::path(MI_E2E_GOLDEN_DIR) / "ten-minutes.json"; }

TEST_F(DeterminismScript, TwoGamesGivenTheSameSeedAndCommandsPlayTenMinutesAlikeAndAsRecorded) {
    // The first minute: a merge, a move to a free position and a swap, then play.
    Ok({{"cmd", "debug"}, {"place", {{"pos", 0}, {"rank", 0}}}});
    Ok({{"cmd", "debug"}, {"place", {{"pos", 1}, {"rank", 0}}}});
    Ok({{"cmd", "drag"}, {"from", 0}, {"to", 1}});
    Ok({{"cmd", "debug"}, {"place", {{"pos", 2}, {"rank", 2}}}});
    Ok({{"cmd", "drag"}, {"from", 2}, {"to", 7}});
    Ok({{"cmd", "debug"}, {"place", {{"pos", 3}, {"rank", 3}}}});
    Ok({{"cmd", "drag"}, {"from", 3}, {"to", 1}});
    PlayUntil(60);
    json s = State();
    EXPECT_GE(s["profile"]["merges"].get<int>(), 3);
    twins.Saves();

    // The first thief comes at 1000 money and is beaten.
    Ok({{"cmd", "debug"}, {"money", {{"value", 1}, {"log", 3}}}});
    Advance(0.1);
    WinTheFightWithSwipes();
    Play(10);

    // The shop: a money tick lets the buy buttons follow the money.
    Ok({{"cmd", "debug"}, {"money", {{"value", 5}, {"log", 4}}}});
    Advance(5.1);
    Press("GameUI.OpenBonusWindow");
    const char* const upgrades[] = {"BonusController.BonusTimeSpawn", "BonusController.BonusReputation",
                                    "BonusController.BonusRang", "BonusController.BonusMaxOpenElement",
                                    "BonusController.BonusSurprise"};
    for (int index : {0, 0, 1, 2, 3, 4, 0, 1}) Press(upgrades[index], index);
    EXPECT_EQ(State()["upgrades"]["levels"], json::array({3, 2, 1, 1, 1}));
    Press("GameUI.CloseBonusWindow");
    Play(15);

    // Boosters, each for a scripted advertisement; the skipped view grants nothing, so the
    // second press of the same booster is the one that works.
    Ok({{"cmd", "ads"}, {"ready", true}, {"next", {"finished", "skipped", "finished", "finished"}}});
    Press("GameUI.OpenTimeBonusWindow");
    for (const char* booster : {"BonusController.ActivateMoneyBonus", "BonusController.ActivateBonusReputation",
                                "BonusController.ActivateBonusReputation", "BonusController.ActivateBonusMaxTimeSpawn"}) {
        Press(booster);
        CloseWindowsTheGameOpened();
    }
    s = State();
    for (const char* booster : {"money", "reputation", "spawn"}) EXPECT_EQ(s["boosters"][booster]["effect"], true) << booster;
    EXPECT_EQ(s["profile"]["boostersUsed"], 3);
    Press("GameUI.CloseTimeBonusWindow");
    Play(20);

    // A gift tapped, opened and taken with a watched advertisement.
    Ok({{"cmd", "debug"}, {"event", "gift"}});
    Advance(0.1);
    const int gift = Find(State(), "gift");
    ASSERT_GE(gift, 0);
    Ok({{"cmd", "tap"}, {"pos", gift}});
    Press("GameUI.CloseSurpriseWindow");
    EXPECT_TRUE(Shows(State(), "takeSurpriseWindow"));
    Ok({{"cmd", "ads"}, {"ready", true}, {"next", {"finished"}}});
    const double beforeGift = Money(State());
    Press("GameUI.ActivateSurprise");
    s = State();
    EXPECT_GT(Money(s), beforeGift);
    EXPECT_FALSE(s["stackElements"].empty());
    Play(20);

    // The other board events.
    Ok({{"cmd", "debug"}, {"event", "pickup"}});
    Advance(0.1);
    const int pickup = Find(State(), "pickup");
    ASSERT_GE(pickup, 0);
    Ok({{"cmd", "ads"}, {"ready", true}, {"next", {"finished"}}});
    Ok({{"cmd", "tap"}, {"pos", pickup}});
    EXPECT_EQ(State()["board"][pickup]["kind"], "none");
    Play(10);
    Ok({{"cmd", "debug"}, {"event", "happy"}});
    Advance(1);
    EXPECT_EQ(State()["isHappyTime"], true);
    Play(10);
    Ok({{"cmd", "debug"}, {"event", "magnet"}});
    EXPECT_EQ(State()["boosters"]["magnet"]["effect"], true);
    Play(10);
    Ok({{"cmd", "debug"}, {"event", "piggy"}});
    EXPECT_EQ(State()["events"]["piggyFlying"], true);
    PlayUntil(300);

    // Minute five: the game quits and comes back with what it saved.
    json beforeRestart = State();
    beforeRestart.erase("ok");
    twins.Saves();
    Ok({{"cmd", "restart"}});
    twins.ReachBoard();
    s = State();
    EXPECT_EQ(s["upgrades"]["levels"], beforeRestart["upgrades"]["levels"]);
    EXPECT_EQ(s["collection"], beforeRestart["collection"]);
    twins.Saves();

    // A thief let go until the clock runs out.
    Play(60);
    Ok({{"cmd", "debug"}, {"event", "thief"}});
    Advance(0.1);
    LoseTheFightOnTheClock();
    PlayUntil(600);

    json last = State();
    last.erase("ok");
    EXPECT_EQ(last["log_errors"], json::array());
    twins.Quit();
    // The state before the restart holds the first launch's analytics; the save, what lasts.
    const json record = {{"minute 5", beforeRestart}, {"minute 10", last}, {"save", twins.Saves()}};

    if (const char* update = std::getenv("MI_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(GoldenFile().parent_path());
        std::ofstream(GoldenFile()) << record.dump(1) << "\n";
        std::cout << "wrote " << GoldenFile() << "\n";
        return;
    }
    std::ifstream in(GoldenFile());
    const json golden = json::parse(in, nullptr, false);
    ASSERT_FALSE(golden.is_discarded()) << GoldenFile() << " is missing or not JSON";
    EXPECT_TRUE(record == golden) << "ten minutes no longer end as recorded in " << GoldenFile()
                              << " (recorded | now):" << DifferencesText(golden, record)
                              << "\nIf the change of behaviour is meant, record it again with MI_UPDATE_GOLDEN=1 "
                                 "and say why in the commit.";
}

}  // namespace
}  // namespace mi::e2e

// The board events through the real binary: a gift placed, tapped, opened and claimed with
// the scripted advertisement; every debug event and the "events" keys; the first thief at
// 1000 money across a restart; a gift that survives a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

// Starts each test on the main menu of a game that is past the tutorial. The tests act through Ok
// and then read a fresh State, since a snapshot taken earlier does not follow the game.
class EventScript : public ::testing::Test {
protected:
    void SetUp() override {
        // The save has to exist before Launch, because the game reads it at the start. With
        // isNotFirstBossFight already true, reaching 1000 money brings no first thief, so tests
        // can set any amount without an extra event on the board.
        std::ofstream(data.path() / "save.json") << R"({"isTutorial": false, "isNotFirstBossFight": true})";
        Launch();
    }
    void Launch() {
        // The new process is started before the assignment destroys the old one. A test that
        // launches again must therefore reset game first, or two games would share one folder.
        game = std::make_unique<DriverProcess>(data.path(), std::vector<std::string>{"--seed", "5"});
        game->ReachMainMenu();
        Ok({{"cmd", "step"}, {"frames", 1}});
    }
    // A reply without "ok" counts as a refusal. The check is an EXPECT because ASSERT cannot be
    // used in a function that returns a value, so the test goes on after a failure.
    json Ok(const json& request) {
        json reply = game->Send(request);
        EXPECT_EQ(reply.value("ok", false), true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    json State() { return Ok({{"cmd", "state"}}); }
    // Gives the index of the first match, which is also the "pos" a tap takes, or -1 when there is
    // none. Check for -1 before using it as an index.
    static int Find(const json& state, const std::string& kind) {
        for (size_t i = 0; i < state["board"].size(); ++i) {
            if (state["board"][i]["kind"] == kind) return static_cast<int>(i);
        }
        return -1;
    }
    static bool Shown(const json& state, const std::string& name) {
        const json& shown = state["shown"];
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }
    // Money is held as value x 10^log: value 2 with log 3 is 2000.
    static double Money(const json& state) {
        return state["money"]["value"].get<double>() * std::pow(10.0, state["money"]["log"].get<int>());
    }

    // Members are destroyed in reverse order, so data must stay above game for the folder to
    // outlive the process using it.
    TempFolder data;
    std::unique_ptr<DriverProcess> game;
};

TEST_F(EventScript, AGiftIsTappedOpenedAndClaimedWithAWatchedAdvertisement) {
    Ok({{"cmd", "debug"}, {"money", {{"value", 2}, {"log", 3}}}});
    Ok({{"cmd", "debug"}, {"event", "gift"}});
    Ok({{"cmd", "step"}, {"frames", 1}});
    json s = State();
    const int gift = Find(s, "gift");
    ASSERT_GE(gift, 0);
    EXPECT_TRUE(Shown(s, "specialElementPanel"));
    // The number is drawn by the game, so only its range is checked here; it is kept because the
    // label of the second window must show the same one.
    const int count = s["events"]["countGenerate"];
    EXPECT_GE(count, 10);
    EXPECT_LE(count, 24);
    EXPECT_EQ(s["events"]["randomRang"], 0);

    Ok({{"cmd", "tap"}, {"pos", gift}});
    s = State();
    EXPECT_TRUE(Shown(s, "surpriseWindow"));
    EXPECT_TRUE(Shown(s, "blackBackground"));
    EXPECT_FALSE(Shown(s, "specialElementPanel"));
    Ok({{"cmd", "press"}, {"op", "GameUI.CloseSurpriseWindow"}});
    s = State();
    EXPECT_TRUE(Shown(s, "takeSurpriseWindow"));
    EXPECT_EQ(s["labels"]["mainTitleTakeSurprise"], "Coin x" + std::to_string(count));

    // The advertisement's outcome has to be scripted before the press that shows it.
    Ok({{"cmd", "ads"}, {"ready", true}, {"next", {"finished"}}});
    const double before = Money(s);
    Ok({{"cmd", "press"}, {"op", "GameUI.ActivateSurprise"}});
    s = State();
    EXPECT_FALSE(Shown(s, "takeSurpriseWindow"));
    EXPECT_FALSE(Shown(s, "blackBackground"));
    // The reward is one percent of the money held: 2000 becomes 2020.
    EXPECT_NEAR(Money(s), before * 1.01, 1e-3);
    // The first element arrives with the claim itself. One second at 0.2 s each would add up to
    // five more, so asking for at least 5 leaves room for one that falls just past the end.
    EXPECT_EQ(s["stackElements"].size(), 1u);
    Ok({{"cmd", "advance"}, {"seconds", 1.0}});
    EXPECT_GE(State()["stackElements"].size(), 5u) << "one more every 0.2 s";
}

TEST_F(EventScript, EveryDebugEventStartsAtOnceAndTheStateShowsIt) {
    Ok({{"cmd", "debug"}, {"event", "pickup"}});
    json s = State();
    const int pickup = Find(s, "pickup");
    ASSERT_GE(pickup, 0);
    EXPECT_EQ(s["board"][pickup]["typeElement"], -3);
    // No frame has run since the event, so nearly the whole life must be left.
    EXPECT_GT(s["events"]["happyTimerLife"].get<double>(), 11.9);

    Ok({{"cmd", "debug"}, {"event", "thief"}});
    s = State();
    EXPECT_EQ(s["board"][Find(s, "thief")]["typeElement"], -2);

    // A tap on the pickup asks for the advertisement; a watched one claims it.
    Ok({{"cmd", "ads"}, {"ready", true}, {"next", {"finished"}}});
    Ok({{"cmd", "tap"}, {"pos", pickup}});
    s = State();
    EXPECT_EQ(s["board"][pickup]["kind"], "none");
    // An "ads" command with no arguments changes nothing and just reports the counters.
    EXPECT_EQ(Ok({{"cmd", "ads"}})["views"], 1);
    // The piggy flies over the board and the magnet's note covers it, so they come after.
    Ok({{"cmd", "debug"}, {"event", "piggy"}});
    EXPECT_EQ(State()["events"]["piggyFlying"], true);

    Ok({{"cmd", "debug"}, {"event", "happy"}});
    Ok({{"cmd", "advance"}, {"seconds", 1}});
    s = State();
    EXPECT_EQ(s["isHappyTime"], true);
    EXPECT_EQ(s["isBonusTimeSpawn"], true);
    // One second has been advanced out of 30, which leaves 29; the tolerance covers the length of
    // a few frames.
    EXPECT_NEAR(s["events"]["happyTimer"].get<double>(), 29, 0.05);
    EXPECT_TRUE(Shown(s, "happyTimeUI"));

    Ok({{"cmd", "debug"}, {"event", "magnet"}});
    s = State();
    EXPECT_TRUE(Shown(s, "magnetUI"));
    EXPECT_EQ(s["boosters"]["magnet"]["effect"], true);

    for (const char* key : {"timerSurprise", "happyTimerDelay", "piggyTimerDelay", "bossTimerDelay"}) {
        EXPECT_TRUE(s["events"][key].is_number()) << key;
    }
}

TEST_F(EventScript, TheFirstThiefComesAtAThousandOnceAlsoAcrossARestart) {
    // A player who has never had 1000.
    game.reset();
    // Replaces the fixture's save with one lacking isNotFirstBossFight, which then reads as false.
    std::ofstream(data.path() / "save.json") << R"({"isTutorial": false})";
    Launch();
    EXPECT_EQ(State()["isNotFirstBossFight"], false);

    // 9.99 x 10^2 is 999, just under the threshold, and 1 x 10^3 below is exactly 1000.
    Ok({{"cmd", "debug"}, {"money", {{"value", 9.99}, {"log", 2}}}});
    EXPECT_EQ(Find(State(), "thief"), -1);
    Ok({{"cmd", "debug"}, {"money", {{"value", 1}, {"log", 3}}}});
    json s = State();
    EXPECT_GE(Find(s, "thief"), 0);
    EXPECT_EQ(s["isNotFirstBossFight"], true);
    const json& events = s["analytics"];
    EXPECT_EQ(std::count(events.begin(), events.end(), "[Геймплей] Накопил 1k золота"), 1);

    Ok({{"cmd", "restart"}});
    game->ReachMainMenu();
    Ok({{"cmd", "step"}, {"frames", 1}});
    s = State();
    EXPECT_EQ(s["isNotFirstBossFight"], true);
    EXPECT_EQ(Find(s, "thief"), -1) << "the thief's position is free after the load";
    // Well over 1000 again, but the flag came back from the save, so neither the thief nor the
    // analytics event may repeat.
    Ok({{"cmd", "debug"}, {"money", {{"value", 5}, {"log", 3}}}});
    s = State();
    EXPECT_EQ(Find(s, "thief"), -1);
    EXPECT_EQ(std::count(s["analytics"].begin(), s["analytics"].end(), "[Геймплей] Накопил 1k золота"), 0);
}

// One thief at a time. The money crossing 1000 for the first time while a thief is about
// (a money offer taken then) sent a second one, and the QA cheat sent one per call: the
// board then held thieves the game counted as one. The first thief waits for the next
// change of money once the other has gone.
TEST_F(EventScript, NoSecondThiefComesWhileOneIsAbout) {
    game.reset();
    std::ofstream(data.path() / "save.json") << R"({"isTutorial": false})";
    Launch();
    auto thieves = [](const json& state) {
        int n = 0;
        for (const json& b : state["board"]) n += b["kind"] == "thief" ? 1 : 0;
        return n;
    };
    Ok({{"cmd", "debug"}, {"event", "thief"}});
    Ok({{"cmd", "step"}, {"frames", 1}});
    EXPECT_EQ(thieves(State()), 1);
    const json refused = game->Send({{"cmd", "debug"}, {"event", "thief"}});
    EXPECT_EQ(refused.value("error", ""), "debug: event: a thief is about already") << refused;

    Ok({{"cmd", "debug"}, {"money", {{"value", 2}, {"log", 3}}}});
    Ok({{"cmd", "step"}, {"frames", 1}});
    json s = State();
    EXPECT_EQ(thieves(s), 1) << s["board"];
    EXPECT_EQ(s["isNotFirstBossFight"], false) << "the first thief came over the other";

    // Caught, and the fight lost to the clock: the thief is gone.
    const int at = Find(s, "thief");
    ASSERT_GE(at, 0);
    Ok({{"cmd", "tap"}, {"pos", at}});
    Ok({{"cmd", "press"}, {"op", "GameController.OpenBossWindow"}});
    Ok({{"cmd", "tap"}, {"x", 0}, {"y", 6.5}});  // the blade touches down: the clock runs
    Ok({{"cmd", "advance"}, {"seconds", 13}});
    Ok({{"cmd", "press"}, {"op", "GameController.CloseLoseBossWindow"}});
    Ok({{"cmd", "step"}, {"frames", 1}});
    ASSERT_EQ(State()["thief"], 0);
    Ok({{"cmd", "debug"}, {"money", {{"value", 3}, {"log", 3}}}});
    Ok({{"cmd", "step"}, {"frames", 1}});
    s = State();
    EXPECT_EQ(thieves(s), 1) << "the first thief, once the other is gone";
    EXPECT_EQ(s["isNotFirstBossFight"], true);
}

TEST_F(EventScript, AGiftOnTheBoardSurvivesARestart) {
    Ok({{"cmd", "debug"}, {"event", "gift"}});
    Ok({{"cmd", "advance"}, {"seconds", 5.5}});  // a money tick saves the board
    const int gift = Find(State(), "gift");
    ASSERT_GE(gift, 0);
    Ok({{"cmd", "restart"}});
    game->ReachMainMenu();
    Ok({{"cmd", "step"}, {"frames", 1}});
    json s = State();
    // The gift must return to the same position, not merely somewhere on the board.
    EXPECT_EQ(Find(s, "gift"), gift);
    EXPECT_TRUE(Shown(s, "specialElementPanel"));
    Ok({{"cmd", "advance"}, {"seconds", 10.1}});
    EXPECT_EQ(State()["board"][gift]["kind"], "none") << "with a fresh life of 10 s";
}

// A window the game opens by itself (a rank reached for the first time, the money earned
// while away) holds the board's events: their lives wait until it closes, so a gift cannot
// run out while the player reads.
TEST_F(EventScript, EventLivesWaitWhileAWindowTheGameOpenedCoversTheBoard) {
    struct Case {
        const char* window;
        const char* close;
        std::optional<int> closeArg;
    };
    const Case cases[] = {
        {"newElementWindow", "CollectionController.CloseNewElementWindow", std::nullopt},
        {"moneyOfflineOffer", "GameUI.AddMoneyOffline", 1},
    };
    int rank = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Ok({{"cmd", "debug"}, {"event", "gift"}});
        Ok({{"cmd", "debug"}, {"event", "pickup"}});
        if (std::string(c.window) == "newElementWindow") {
            std::vector<int> free;
            const json board = State()["board"];
            for (size_t i = 0; i < board.size() && free.size() < 2; ++i) {
                if (board[i]["kind"] == "none") free.push_back(static_cast<int>(i));
            }
            ASSERT_EQ(free.size(), 2u);
            Ok({{"cmd", "debug"}, {"place", {{"pos", free[0]}, {"rank", rank}}}});
            Ok({{"cmd", "debug"}, {"place", {{"pos", free[1]}, {"rank", rank}}}});
            Ok({{"cmd", "drag"}, {"from", free[0]}, {"to", free[1]}});
            ++rank;
        } else {
            Ok({{"cmd", "focus"}, {"gained", false}});
            Ok({{"cmd", "clock"}, {"advance", 7200}});
            Ok({{"cmd", "focus"}, {"gained", true}});
        }
        Ok({{"cmd", "advance"}, {"seconds", 0.3}});
        json s = State();
        ASSERT_TRUE(Shown(s, c.window)) << s["shown"];
        const int gift = Find(s, "gift");
        const int pickup = Find(s, "pickup");
        ASSERT_GE(gift, 0);
        ASSERT_GE(pickup, 0);
        const double offerLife = s["events"]["happyTimerLife"].get<double>();

        Ok({{"cmd", "advance"}, {"seconds", 15}});
        s = State();
        EXPECT_EQ(s["board"][gift]["kind"], "gift") << "the gift ran out behind the window";
        EXPECT_EQ(s["board"][pickup]["kind"], "pickup") << "the offer ran out behind the window";
        EXPECT_DOUBLE_EQ(s["events"]["happyTimerLife"].get<double>(), offerLife);

        json press = {{"cmd", "press"}, {"op", c.close}};
        if (c.closeArg) press["arg"] = *c.closeArg;
        Ok(press);
        Ok({{"cmd", "advance"}, {"seconds", 9}});
        EXPECT_EQ(State()["board"][gift]["kind"], "gift") << "what was left of its 10 s runs on";
        Ok({{"cmd", "advance"}, {"seconds", 3.5}});
        s = State();
        EXPECT_EQ(s["board"][gift]["kind"], "none");
        EXPECT_EQ(s["board"][pickup]["kind"], "none");
    }
}

// A booster's note says it started, once: a relaunch while it runs brings the booster
// back without its note over whatever opens next.
TEST_F(EventScript, ARelaunchWhileBoostersRunShowsNoneOfTheirStartNotes) {
    const std::pair<const char*, const char*> boosters[] = {
        {"BonusController.ActivateMoneyBonus", "activateWindowMoney"},
        {"BonusController.ActivateBonusReputation", "activateWindowReputation"},
        {"BonusController.ActivateBonusMaxTimeSpawn", "activateWindowMaxSpawn"},
        {"BonusController.ActivateMagnetTimeSpawn", "activateWindowMagnet"},
    };
    Ok({{"cmd", "press"}, {"op", "GameUI.OpenTimeBonusWindow"}});
    for (const auto& [op, note] : boosters) {
        SCOPED_TRACE(op);
        Ok({{"cmd", "ads"}, {"ready", true}, {"next", {"finished"}}});
        Ok({{"cmd", "press"}, {"op", op}});
        Ok({{"cmd", "step"}, {"frames", 2}});
        EXPECT_TRUE(Shown(State(), note)) << "the note shows when the booster starts";
        Ok({{"cmd", "press"}, {"op", std::string("Hide.") + note}});
    }
    Ok({{"cmd", "advance"}, {"seconds", 6}});  // a money tick saves the game
    Ok({{"cmd", "restart"}});
    game->ReachMainMenu();
    Ok({{"cmd", "advance"}, {"seconds", 1}});
    const json s = State();
    for (const auto& [op, note] : boosters) EXPECT_FALSE(Shown(s, note)) << note << " came back with the relaunch";
    EXPECT_TRUE(s["boosters"]["magnet"]["cooldown"].get<bool>()) << s["boosters"];
}

// A gift's elements are its own until the last has landed. On a full board they wait for
// room, and a gift coming meanwhile turned the rest into its own rank (rings into coins),
// or, claimed, started its own drop over them: the elements paid for were gone. Now the
// newcomer waits, unopened and with its life held, and no other gift comes, across a
// restart too.
TEST_F(EventScript, AGiftsElementsStayItsOwnWhileAnotherGiftWaitsForThemToLand) {
    // Natural gifts are the glittering kind (the highest rank reached); the QA gift is plain.
    const auto config = data.path() / "glittering.json";
    std::ofstream(config) << R"({"main_scene": {"gameController": {"surpriceProbability": [-1, 100]}}})";
    for (const char* then : {"a second gift comes", "it is tapped", "the game restarts"}) {
        SCOPED_TRACE(then);
        game.reset();
        std::filesystem::remove(data.path() / "save.json");
        std::filesystem::remove(data.path() / "save.json.bak");
        std::ofstream(data.path() / "save.json") << R"({"isTutorial": false, "isNotFirstBossFight": true})";
        game = std::make_unique<DriverProcess>(data.path(), std::vector<std::string>{"--seed", "5", "--config", config.string()});
        game->ReachMainMenu();
        Ok({{"cmd", "step"}, {"frames", 1}});
        // Ranks 1 to 5 reached by merges, so a glittering gift holds rank 5.
        for (int rank = 0; rank < 5; ++rank) {
            Ok({{"cmd", "debug"}, {"place", {{"pos", 0}, {"rank", rank}}}});
            Ok({{"cmd", "debug"}, {"place", {{"pos", 1}, {"rank", rank}}}});
            Ok({{"cmd", "drag"}, {"from", 0}, {"to", 1}});
            Ok({{"cmd", "advance"}, {"seconds", 0.5}});
            game->Send({{"cmd", "press"}, {"op", "CollectionController.CloseNewElementWindow"}});
        }
        // Sixteen elements: the board takes no more until some merge.
        for (int pos = 0; pos < 16; ++pos) Ok({{"cmd", "debug"}, {"place", {{"pos", pos}, {"rank", 8}}}});
        json s;
        int first = -1;
        for (int second = 0; second < 70 && first < 0; ++second) {
            Ok({{"cmd", "advance"}, {"seconds", 1}});
            first = Find(s = State(), "gift");
        }
        ASSERT_GE(first, 0) << "no gift came in 70 s";
        Ok({{"cmd", "tap"}, {"pos", first}});
        Ok({{"cmd", "press"}, {"op", "GameUI.CloseSurpriseWindow"}});
        const std::string title = State()["labels"]["mainTitleTakeSurprise"];
        ASSERT_EQ(title.rfind("Diamond Ring x", 0), 0u) << title;
        Ok({{"cmd", "ads"}, {"ready", true}, {"next", {"finished", "finished"}}});
        Ok({{"cmd", "press"}, {"op", "GameUI.ActivateSurprise"}});
        Ok({{"cmd", "advance"}, {"seconds", 1}});
        ASSERT_EQ(State()["stackElements"].size(), 16u) << "the drop waits for room";

        Ok({{"cmd", "debug"}, {"event", "gift"}});
        Ok({{"cmd", "step"}, {"frames", 1}});
        const int second = Find(State(), "gift");
        ASSERT_GE(second, 0);
        if (std::string(then) == "it is tapped") {
            Ok({{"cmd", "tap"}, {"pos", second}});
            s = State();
            EXPECT_FALSE(Shown(s, "surpriseWindow")) << "opened while the first gift's elements land";
            EXPECT_FALSE(game->Send({{"cmd", "press"}, {"op", "GameUI.ActivateSurprise"}})["ok"].get<bool>());
        }
        if (std::string(then) == "the game restarts") {
            Ok({{"cmd", "restart"}});
            game->ReachMainMenu();
            Ok({{"cmd", "step"}, {"frames", 1}});
        }
        s = State();
        EXPECT_EQ(s["events"]["randomRang"], 5) << "the drop's rank";
        Ok({{"cmd", "advance"}, {"seconds", 60}});
        s = State();
        EXPECT_EQ(s["board"][second]["kind"], "gift") << "the waiting gift ran out";
        int gifts = 0;
        for (const json& b : s["board"]) gifts += b["kind"] == "gift" ? 1 : 0;
        EXPECT_EQ(gifts, 1) << "another gift came while the drop waits";

        // Room made by merges: every element that lands is a ring.
        for (int pos = 0; pos < 16; pos += 2) {
            Ok({{"cmd", "drag"}, {"from", pos}, {"to", pos + 1}});
            Ok({{"cmd", "advance"}, {"seconds", 0.5}});
            game->Send({{"cmd", "press"}, {"op", "CollectionController.CloseNewElementWindow"}});
        }
        Ok({{"cmd", "advance"}, {"seconds", 3}});
        s = State();
        int rings = 0;
        for (const json& e : s["stackElements"]) {
            if (e["rank"] == 8 || e["rank"] == 9) continue;
            EXPECT_EQ(e["rank"], 5) << "on " << e["pos"] << ": " << s["stackElements"];
            ++rings;
        }
        EXPECT_GE(rings, 6) << s["stackElements"];
    }
}

}  // namespace
}  // namespace mi::e2e

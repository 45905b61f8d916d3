// The collection through the real binary: merges open ranks in the state's "collection",
// the new-element window and the grid are pressed as a player would, and the collection is
// the same after a restart and after a crash once it was saved.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "e2e/DriverProcess.h"

namespace mi::e2e {
namespace {

class CollectionScript : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(data.path() / "save.json") << R"({"isTutorial": false})";
        game = std::make_unique<DriverProcess>(data.path(), std::vector<std::string>{"--seed", "3"});
        Started();
    }
    // The board is the player's once the main scene has run its first frame.
    void Started() {
        game->ReachMainMenu();
        Ok({{"cmd", "step"}, {"frames", 1}});
    }
    json Ok(const json& request) {
        json reply = game->Send(request);
        EXPECT_EQ(reply.value("ok", false), true) << request.dump() << " -> " << reply.dump();
        return reply;
    }
    void Merge(int rank, int a, int b) {
        Ok({{"cmd", "debug"}, {"place", {{"pos", a}, {"rank", rank}}}});
        Ok({{"cmd", "debug"}, {"place", {{"pos", b}, {"rank", rank}}}});
        Ok({{"cmd", "drag"}, {"from", a}, {"to", b}});
        Ok({{"cmd", "advance"}, {"seconds", 0.5}});
    }
    json State() { return Ok({{"cmd", "state"}}); }
    static bool Shows(const json& state, const char* name) {
        for (const json& n : state["shown"]) {
            if (n == name) return true;
        }
        return false;
    }
    static json Open(std::initializer_list<int> ranks) {
        json open = json::array();
        for (int r = 0; r < 24; ++r) open.push_back(std::find(ranks.begin(), ranks.end(), r) != ranks.end());
        return open;
    }

    TempFolder data;
    std::unique_ptr<DriverProcess> game;
};

TEST_F(CollectionScript, TheGridFillsAsRanksAreReachedAndIsTheSameAfterARestart) {
    EXPECT_EQ(State()["collection"], Open({0}));
    Merge(0, 0, 1);
    json s = State();
    EXPECT_TRUE(Shows(s, "newElementWindow"));
    EXPECT_EQ(s["labels"]["newElementWindowText"], "Banknote");
    EXPECT_EQ(s["collection"], Open({0, 1}));
    Ok({{"cmd", "press"}, {"op", "CollectionController.CloseNewElementWindow"}});

    // A locked cell takes no tap; an open one shows its name.
    Ok({{"cmd", "press"}, {"op", "GameUI.OpenCollectionWindow"}});
    EXPECT_FALSE(game->Send({{"cmd", "press"}, {"op", "CollectionElement.OpenInformationWindow"}, {"arg", 2}})["ok"]);
    Ok({{"cmd", "press"}, {"op", "CollectionElement.OpenInformationWindow"}, {"arg", 1}});
    s = State();
    EXPECT_TRUE(Shows(s, "informationWindow"));
    EXPECT_EQ(s["labels"]["informationWindowTitle"], "Banknote");
    Ok({{"cmd", "press"}, {"op", "Hide.informationWindow"}});
    Ok({{"cmd", "press"}, {"op", "GameUI.CloseCollectionWindow"}});

    // Out of order: two rank-6 elements make rank 7 before ranks 2 to 6 were ever reached.
    Merge(6, 4, 5);
    Ok({{"cmd", "press"}, {"op", "CollectionController.CloseNewElementWindow"}});
    EXPECT_EQ(State()["collection"], Open({0, 1, 7}));

    Ok({{"cmd", "restart"}});
    Started();
    s = State();
    EXPECT_EQ(s["collection"], Open({0, 1, 7}));
    Ok({{"cmd", "press"}, {"op", "GameUI.OpenCollectionWindow"}});
    Ok({{"cmd", "press"}, {"op", "CollectionElement.OpenInformationWindow"}, {"arg", 7}});
    EXPECT_EQ(State()["labels"]["informationWindowTitle"], "Gem");

    // Each discovery is written as it happens: a crash keeps it.
    Ok({{"cmd", "press"}, {"op", "Hide.informationWindow"}});
    Ok({{"cmd", "press"}, {"op", "GameUI.CloseCollectionWindow"}});
    Merge(1, 8, 9);
    Ok({{"cmd", "crash"}});
    Started();
    EXPECT_EQ(State()["collection"], Open({0, 1, 2, 7}));
    EXPECT_EQ(State()["log_errors"], json::array());
}

}  // namespace
}  // namespace mi::e2e

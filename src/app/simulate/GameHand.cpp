/*
 * Carries out the simulated player's moves as JSON commands and reads the game back as a reduced
 * snapshot. Each move builds a request and goes through Send, where Counted adds the frames its
 * reply reports to frames_, the sum Seconds is worked out from. Look takes its snapshot straight
 * from session_, so it adds no frames. CanPress searches such a snapshot without touching the
 * game.
 */
#include "app/simulate/GameHand.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/Runtime.h"
#include "platform/render/Button.h"

namespace mi::simulate {
namespace {

// What a player reads off the screen; the rest of the snapshot (analytics, labels, the
// element table) costs time at every look and tells a player nothing it acts on.
constexpr std::string_view kLookedAt[] = {
    "scene", "isTutorial", "money",   "board",   "shown",   "fingers", "boss",       "thief",
    "upgrades", "boosters", "profile", "events", "offline", "spawnRank", "collection",
};

// Every button a press could click now: shown, interactable and armed.
std::optional<json> Pressable(driver::Session&) {
    json list = json::array();
    for (Button* b : FindObjectsOfType<Button>()) {
        if (!b->IsClickable()) continue;
        json entry = {{"op", b->binding().operation}};
        if (b->binding().arg) entry["arg"] = *b->binding().arg;
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

// driver_ is built on session_, so session_ must stay declared before it in the class. The filter
// keeps the order of SnapshotKeys, and a name in kLookedAt that matches no key there is passed
// over silently.
GameHand::GameHand(Application& app) : session_(app), driver_(session_, driver::DriverCommands()) {
    for (const driver::SnapshotKey& key : driver::SnapshotKeys()) {
        if (std::find(std::begin(kLookedAt), std::end(kLookedAt), key.key) != std::end(kLookedAt)) keys_.push_back(key);
    }
    keys_.push_back({"pressable", Pressable});
}

json GameHand::Counted(json reply) {
    // A refused command adds nothing, and an accepted one without "frames" adds 0. The 0LL makes
    // value() read the count as a long long, the type of frames_.
    if (reply.value("ok", false)) frames_ += reply.value("frames", 0LL);
    return reply;
}

json GameHand::Send(const json& request) { return Counted(driver_.HandleRequest(request)); }

json GameHand::Look() { return driver::TakeSnapshot(session_, keys_); }

bool GameHand::Press(const std::string& op, std::optional<int> arg) {
    json request = {{"cmd", "press"}, {"op", op}};
    if (arg) request["arg"] = *arg;
    return Ok(request);
}

bool GameHand::Tap(int position) { return Ok({{"cmd", "tap"}, {"pos", position}}); }

bool GameHand::TapPoint(double x, double y) { return Ok({{"cmd", "tap"}, {"x", x}, {"y", y}}); }

bool GameHand::Drag(int from, int to) { return Ok({{"cmd", "drag"}, {"from", from}, {"to", to}}); }

bool GameHand::Swipe(const std::vector<std::pair<double, double>>& points) {
    json list = json::array();
    for (const auto& [x, y] : points) list.push_back({x, y});
    return Ok({{"cmd", "swipe"}, {"points", std::move(list)}});
}

void GameHand::Advance(double seconds) {
    if (seconds > 0) Send({{"cmd", "advance"}, {"seconds", seconds}});
}

void GameHand::Step(int frames) { Send({{"cmd", "step"}, {"frames", frames}}); }

bool CanPress(const json& look, const std::string& op, std::optional<int> arg) {
    const auto it = look.find("pressable");
    if (it == look.end()) return false;
    for (const json& b : *it) {
        if (b.value("op", "") != op) continue;
        // Without arg, a button bound to op matches whatever its own argument; with arg 2, a
        // button carrying 1 or no argument does not.
        if (!arg || (b.contains("arg") && b["arg"] == *arg)) return true;
    }
    return false;
}

}  // namespace mi::simulate

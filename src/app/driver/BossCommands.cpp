// swipe, and the state's "boss": a finger across the fight, and where the fight stands.

#include <cmath>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/driver/Command.h"
#include "app/driver/Gestures.h"
#include "app/driver/Snapshot.h"
#include "events/BossController.h"
#include "events/BossFight.h"
#include "platform/engine/Runtime.h"
#include "ui/BossWindows.h"

namespace mi::driver {
namespace {

// A swipe of more points than this is surely a mistake, and would hold the game for minutes.
constexpr size_t kMostSwipePoints = 10000;

// Active in hierarchy means the object and its parents are all active, so a window under a
// switched-off parent doesn't count. An empty reference reads as not shown.
bool Shown(const Ref<GameObject>& obj) {
    const GameObject* o = obj.Get();
    return o != nullptr && o->activeInHierarchy();
}

// The boss stands in the fight's world whether or not the fight shows.
BossController* FindBoss(Runtime& rt) {
    // Each lookup may come back empty: no arena, no child of that name, or no controller on it.
    // All three give null, which SnapBoss takes as "leave the boss's own fields out".
    GameObject* arena = rt.Find("bossArena");
    if (arena == nullptr) return nullptr;
    Transform* boss = arena->transform()->Find("boss");
    return boss != nullptr ? boss->gameObject()->GetComponent<BossController>() : nullptr;
}

// The first match wins, so the order is a priority: with both the reward window and the fight
// window active the answer is "win", not "fight". "none" means that none of the four is showing.
const char* FightWindow(const BossWindows& g) {
    if (Shown(g.windowBossReward)) return "win";
    if (Shown(g.loseBossWindow)) return "lose";
    if (Shown(g.bossWindow)) return "fight";
    if (Shown(g.bossAttackWindow)) return "attack";
    return "none";
}

}  // namespace

// The whole list is checked before the first frame runs, so a refused point, even the last one,
// leaves the game as it was.
json Swipe(Session& s, const Args& args) {
    const json& list = args.Value("points");
    if (!list.is_array() || list.empty()) throw CommandError("points: expected a list of [x, y] world points");
    if (list.size() > kMostSwipePoints) {
        throw CommandError("points: at most " + std::to_string(kMostSwipePoints) + " points");
    }
    std::vector<Vec2> points;
    points.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const json& p = list[i];
        // Names the element in the error: a bad y in the third point is reported as points[2][1].
        const std::string what = "points[" + std::to_string(i) + "]";
        if (!p.is_array() || p.size() != 2) throw CommandError(what + ": expected [x, y]");
        const double x = Args::AsNumber(what + "[0]", p[0]);
        const double y = Args::AsNumber(what + "[1]", p[1]);
        // The limit itself is accepted: 1e6 passes, 1000001 is refused. It also keeps the
        // narrowing to float below well within range.
        if (std::fabs(x) > 1e6 || std::fabs(y) > 1e6) throw CommandError(what + ": expected a world point");
        points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    // The frame time is read anew for each frame of the swipe. The result is empty on success,
    // otherwise the reason nothing was done.
    const std::string failure = gestures::Swipe([&s] { s.app.Frame(s.loop.dt()); }, points);
    if (!failure.empty()) throw CommandError(failure);
    // One frame per point and one for the lift: three points report 4.
    return {{"frames", points.size() + 1}};
}

std::optional<json> SnapBoss(Session& s) {
    const BossFight* g = BossFight::Instance();
    const BossWindows* windows = BossWindows::Instance();
    if (g == nullptr || windows == nullptr) return std::nullopt;
    json boss = {{"bossFightTimer", g->bossFightTimer}, {"window", FightWindow(*windows)}};
    // health, maxHealth, x and y are present only when the boss is found; the timer and the window
    // are reported without it.
    if (const BossController* b = FindBoss(s.app.runtime())) {
        const Vec3 at = b->transform()->position();
        boss["health"] = b->health;
        boss["maxHealth"] = b->maxHealth;
        boss["x"] = at.x;
        boss["y"] = at.y;
    }
    return boss;
}

}  // namespace mi::driver

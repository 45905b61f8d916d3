/*
 * Flies the piggy along one randomly chosen path: the waypoints that still exist become a list of
 * points, and one tween moves the piggy through them. Finishing the path, or having nothing to
 * fly, switches this object off.
 */
#include "events/PiggyUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweener.h"

namespace mi {

void PiggyUI::StartPiggyFly() {
    GameObject* piggy = piggyObject.Get();
    if (piggy == nullptr || pathes.empty()) {
        Log::Error("PiggyUI: no piggy or no path to fly; the flight ends at once");
        gameObject()->SetActive(false);
        return;
    }
    // The upper bound is excluded: three paths give index 0, 1 or 2.
    const PathTransforms& path = pathes[static_cast<size_t>(Random::Range(0, static_cast<int>(pathes.size())))];
    std::vector<Vec3> points;
    for (const Ref<Transform>& waypoint : path.transforms) {
        if (const Transform* t = waypoint.Get()) points.push_back(t->position());
    }
    if (points.empty()) {
        Log::Error("PiggyUI: a flight path has no waypoints; the flight ends at once");
        gameObject()->SetActive(false);
        return;
    }
    piggy->SetActive(true);
    piggy->transform()->SetPosition(points.front());
    const Ref<GameObject> flight(gameObject());
    // The tween moves the piggy but has this object as its target, so the Kill in OnDisable finds
    // it.
    Tweener::Path(piggy->transform(), points, piggyTime, PathType::Linear, 10)
        .SetTarget(gameObject())
        .OnComplete([flight] {
            if (GameObject* f = flight.Get()) f->SetActive(false);
        });
}

void PiggyUI::OnDisable() { Tweener::Kill(gameObject()); }

}  // namespace mi

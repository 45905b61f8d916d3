#pragma once
// The piggy bank's flight: shown by the piggy countdown, it picks one of its paths at
// random and flies the piggy along it; the flight hides itself when the path ends, whether
// or not the piggy was caught on the way.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace mi {

// One flight path: its waypoints in flight order.
struct PathTransforms {
    std::vector<Ref<Transform>> transforms;
};

class PiggyUI : public Component {
public:
    // ---- Fields, in the order the game declares them ----
    std::vector<PathTransforms> pathes;
    float piggyTime = 8;  // seconds of one flight
    Ref<GameObject> piggyObject;

    void OnEnable() override { StartPiggyFly(); }
    void OnDisable() override;

    void StartPiggyFly();
};

}  // namespace mi

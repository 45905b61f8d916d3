#pragma once
// The tutorial's finger beside the control it points at: each time it is shown it stands
// just above (pointing down) or just below (pointing up) its target, wherever the target's
// window laid it out for this screen, and pulses (smaller and back, once a second) on real
// time, so it keeps pointing while the game is paused under an instruction window. Its
// parent fills the canvas.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace mi {

class PointingFinger : public Component {
public:
    enum class Side { Above, Below };

    static constexpr float kPulseScale = 0.85f;
    static constexpr float kHalfPulseSeconds = 0.5f;

    Ref<GameObject> target;
    Side side = Side::Above;

    void OnEnable() override;
    void OnDisable() override;

private:
    void StandByTarget();
};

}  // namespace mi

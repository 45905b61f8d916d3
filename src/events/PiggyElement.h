#pragma once
// The piggy bank carried along its flight. It wobbles as it flies; a tap bursts it where
// it was caught and, a second later, asks for a rewarded advertisement: a view watched to
// the end pays several money ticks' worth at once and the piggy is gone.

#include "platform/ads/AdService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace mi {

class PiggyElement : public Component {
public:
    // ---- Fields, in the order the game declares them ----
    Ref<Transform> icon;
    Vec3 rot{0, 0, 12};
    float rotTime = 0.3f;
    float yScaleUp = 1.1f, yScaleBase = 1;
    Ref<GameObject> effect;

    void OnEnable() override { Anim(); }
    void OnDisable() override;

    // The tap: every tap starts its own.
    Routine ShowRewarded();
    void HandleShowResult(ShowResult result);
    void Action();
    void Anim();

private:
    // Takes the burst back onto the piggy, hidden.
    void GatherEffect();
};

}  // namespace mi

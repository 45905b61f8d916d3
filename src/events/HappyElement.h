#pragma once
// The happy-time pickup: an offer on the board for a limited life. Its picture pulses and
// small circles drift around it; a tap asks for a rewarded advertisement, and a view
// watched to the end starts a happy time (double money and double spawn speed).

#include <vector>

#include "board/Element.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace mi {

class HappyElement : public Element {
public:
    // ---- Fields, in the order the game declares them ----
    Ref<Transform> finger;  // read by no operation
    std::vector<Ref<Transform>> circles;
    float radius = 0.6f;  // world units the circles drift away from the pickup
    float time = 2;       // seconds of one drift, and of the pause after it
    Ref<Transform> icon;
    float bigSize = 1.15f, normalSize = 1;

    void OnEnable() override;
    void OnDisable() override;

    void ShowRewarded();
    void HandleShowResult(ShowResult result);
    void Action();
    void Anim();
    Routine AnimCircles();
};

}  // namespace mi

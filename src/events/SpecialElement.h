#pragma once
// The gift box: placed on a free position by the gift countdown or the tutorial, it
// wobbles for a limited life while the interface's bar shows the time left. A tap opens
// the gift window; a claim releases its elements onto the board one by one and adds 1 %
// to the money. An unclaimed gift disappears when its life ends.

#include <cstdint>

#include "board/BoardTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace mi {

class GameUI;


class SpecialElement : public Component {
public:
    // ---- Fields, in the order the game declares them ----
    // The rank the gift holds: -1 becomes the highest discovered rank, 0 the spawn rank.
    int32_t elementRank = 0;
    ElementProperty elementProperty;
    int32_t placeNumber = 0;
    float specialTimer = 10;  // seconds of life
    float liveTime = 10;      // seconds left
    Ref<GameObject> surpriseWindow;
    Ref<GameObject> tutorialFinger;
    Ref<GameUI> gameUI;
    Vec3 rot;
    float rotTime = 0.25f;
    float yScaleUp = 1.1f, yScaleBase = 1;
    Ref<SpriteRenderer> icon;
    SpecialElementsRang currentSpecialRang = SpecialElementsRang::Surprise;
};

}  // namespace mi

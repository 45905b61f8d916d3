/*
 * Hands the whole motion to one looping tween; an object at the world origin gets a zero punch and
 * stays still.
 */
#include "ui/TweenElem.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Tweener.h"

namespace mi {

void TweenElem::Start() {
    Tweener::PunchPosition(transform(), transform()->position(), 0.5f, 10, 1, false)
        .SetLoops(-1, LoopType::Restart)
        .SetUpdate(UpdateType::Late, true);
}

}  // namespace mi

/*
 * Builds one looping tween sequence from four pairs, where Append queues a rotation and Join runs
 * a height change alongside it.
 */
#include "events/Wobble.h"

#include "platform/tween/Tweener.h"

namespace mi {

Sequence Wobble(Transform* icon, Vec3 tilt, float step, float stretchedY, float normalY, const GameObject* owner) {
    const Vec3 upright{};
    const Vec3 otherWay{-tilt.x, -tilt.y, -tilt.z};
    // The last pair ends upright at normalY, so an icon that started that way restarts without a
    // jump; a step of 0.25 makes a one-second round.
    return Tweener::Sequence()
        .Append(Tweener::LocalRotate(icon, tilt, step))
        .Join(Tweener::ScaleY(icon, stretchedY, step))
        .Append(Tweener::LocalRotate(icon, upright, step))
        .Join(Tweener::ScaleY(icon, normalY, step))
        .Append(Tweener::LocalRotate(icon, otherWay, step))
        .Join(Tweener::ScaleY(icon, stretchedY, step))
        .Append(Tweener::LocalRotate(icon, upright, step))
        .Join(Tweener::ScaleY(icon, normalY, step))
        .SetLoops(-1, LoopType::Restart)
        .SetTarget(owner);
}

}  // namespace mi

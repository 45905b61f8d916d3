#pragma once
// The wobble of a gift box and of the piggy bank: the picture tilts one way, back, the
// other way and back, stretching up at each tilt, for ever.

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace mi {

class GameObject;
class Transform;

// Each of the four steps lasts `step` seconds and turns the short way; the sequence belongs
// to `owner`, so killing the owner's tweens ends it.
Sequence Wobble(Transform* icon, Vec3 tilt, float step, float stretchedY, float normalY, const GameObject* owner);

}  // namespace mi

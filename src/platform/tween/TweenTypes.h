#pragma once
// Small types shared by the tween handles and the tween system.

#include <cstdint>

namespace mi {

enum class LoopType {
    Restart,  // every loop starts again from the start values
    Yoyo,     // every second loop plays backwards
};

enum class UpdateType {
    Normal,  // after the routines, before LateUpdate
    Late,    // after every LateUpdate
};

// Names one tween of one tween system; stale once the tween has ended, and never
// mistaken for a later tween in the same slot.
struct TweenId {
    uint32_t system = 0;  // 0 names nothing
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(TweenId a, TweenId b) = default;
};

}  // namespace mi

#pragma once
// The one random source of the game, seedable so a run can be repeated exactly.

#include <cstdint>

namespace mi {

struct Random {
    static void InitState(uint32_t seed);
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
};

}  // namespace mi

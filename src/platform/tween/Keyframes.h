#pragma once
// Offsets for shakes and punches, as a list of equally long straight segments that start
// and end at offset zero, so a finished shake or punch leaves its target where it began.

#include <vector>

#include "platform/engine/Math.h"

namespace mi {

// A shake jumps about vibrato times a second, within strength on each axis; each jump
// turns by 180 degrees plus up to randomness degrees either way (x and y share one
// direction in the plane; z swings from side to side on its own). fadeOut shrinks the
// jumps towards the end.
// Draws from mi::Random, so a seeded game shakes the same way every run.
std::vector<Vec3> ShakeKeyframes(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut);

// A punch goes out to the full punch, then swings back and forth vibrato times a second,
// each swing smaller; elasticity 0 only returns, 1 swings as far behind as in front.
std::vector<Vec3> PunchKeyframes(Vec3 punch, float duration, int vibrato, float elasticity);

// The offset at progress u in [0, 1] along the segments (clamped).
Vec3 SampleKeyframes(const std::vector<Vec3>& keys, float u);

}  // namespace mi

#include "platform/tween/Keyframes.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"

namespace mi {
namespace {

int SegmentCount(float duration, int vibrato) {
    return static_cast<int>(std::lround(std::max(0.0f, duration) * static_cast<float>(std::max(0, vibrato))));
}

}  // namespace

std::vector<Vec3> ShakeKeyframes(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    const int segments = std::max(2, SegmentCount(duration, vibrato));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vec3> keys;
    keys.reserve(static_cast<size_t>(segments) + 1);
    keys.push_back({});
    // x and y share one direction in the plane that turns about half a circle per jump. z
    // has only its own line to swing along, so it flips sides every jump, and randomness
    // only tilts each swing, keeping it at least cos(randomness / 2) of the full size.
    float planar = Random::Range(0.0f, 360.0f);
    const float side = Random::Range(0, 2) == 0 ? 0.0f : 180.0f;
    const int jumps = segments - 1;
    for (int i = 0; i < jumps; ++i) {
        if (i > 0) planar += 180.0f + Random::Range(-randomness, randomness);
        const float depth = side + 180.0f * static_cast<float>(i) + Random::Range(-randomness, randomness) * 0.5f;
        const float size = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(jumps) : 1.0f;
        const float a = planar * kDegToRad, b = depth * kDegToRad;
        keys.push_back(Vec3{strength.x * std::cos(a), strength.y * std::sin(a), strength.z * std::cos(b)} * size);
    }
    keys.push_back({});
    return keys;
}

std::vector<Vec3> PunchKeyframes(Vec3 punch, float duration, int vibrato, float elasticity) {
    const int swings = std::max(1, SegmentCount(duration, vibrato));
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vec3> keys;
    keys.reserve(static_cast<size_t>(swings) + 2);
    keys.push_back({});
    for (int i = 0; i < swings; ++i) {
        const float size = 1.0f - static_cast<float>(i) / static_cast<float>(swings);
        const float side = i % 2 == 0 ? 1.0f : -elasticity;
        keys.push_back(punch * (size * side));
    }
    keys.push_back({});
    return keys;
}

Vec3 SampleKeyframes(const std::vector<Vec3>& keys, float u) {
    if (keys.empty()) return {};
    if (keys.size() == 1 || !(u > 0.0f)) return keys.front();
    if (u >= 1.0f) return keys.back();
    const float pos = u * static_cast<float>(keys.size() - 1);
    const size_t i = std::min(static_cast<size_t>(pos), keys.size() - 2);
    const float f = pos - static_cast<float>(i);
    return keys[i] + (keys[i + 1] - keys[i]) * f;
}

}  // namespace mi

/*
 * Draws every number from one process-wide Mersenne Twister, so the order of calls decides which
 * value each caller gets.
 */
#include "platform/engine/Random.h"

#include <random>

namespace mi {
namespace {
std::mt19937& Engine() {
    // The fixed seed makes the sequence repeat even if InitState is never called.
    static std::mt19937 engine(12345u);
    return engine;
}
}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus 1: Range(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // uniform_real_distribution is half-open; the closed end matters only for equality tests.
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Engine());
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace mi

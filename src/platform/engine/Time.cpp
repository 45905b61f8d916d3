/*
 * Advances the frame clocks: a capped clock, its scaled counterpart and an uncapped real one.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace mi {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = realtimeSinceStartup = 0;
    frameCount = 0;
    targetFrameRate = 60;
}

void Time::BeginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    realtimeSinceStartup += realSeconds;
    // A 2 second stall adds 2 to realtimeSinceStartup, but only a third of a second here.
    unscaledDeltaTime = static_cast<float>(std::min(realSeconds, static_cast<double>(maximumDeltaTime)));
    deltaTime = unscaledDeltaTime * std::max(0.0f, timeScale);
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
}

}  // namespace mi

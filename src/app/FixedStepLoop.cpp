#include "app/FixedStepLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Application.h"
#include "platform/engine/Time.h"

namespace mi {

void FixedStepLoop::Step(int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) app_.Frame(dt_);
}

int64_t FixedStepLoop::Advance(double seconds) {
    const int64_t frames = FramesFor(seconds, dt_);
    Step(frames);
    return frames;
}

int64_t FixedStepLoop::FramesFor(double seconds, double dt) {
    if (!(seconds > 0) || !(dt > 0)) return 0;
    // Unscaled frame time is kept as a float, so count in that unit too.
    const double perFrame = static_cast<double>(
        static_cast<float>(std::min(dt, static_cast<double>(Time::maximumDeltaTime))));
    const double exact = seconds / perFrame;
    // 2^63 is the first double past the int64_t range; a frame time that is 0 as a float
    // makes the count infinite.
    if (!(exact < 9.2233720368547758e18)) return std::numeric_limits<int64_t>::max();
    const double whole = std::round(exact);
    if (std::fabs(exact - whole) <= 1e-6 * std::max(1.0, whole)) return static_cast<int64_t>(whole);
    return static_cast<int64_t>(std::ceil(exact));
}

}  // namespace mi

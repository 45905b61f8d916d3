// step, advance: the only ways frames pass under the driver.

#include <string>

#include "app/driver/Command.h"

namespace mi::driver {

// The frame count is checked before dt is stored, so a request refused for its count leaves the
// frame time as it was.
json Step(Session& s, const Args& args) {
    const int64_t frames = args.OptionalInteger("frames").value_or(1);
    if (frames < 0) throw CommandError("frames: expected a whole number >= 0, got " + std::to_string(frames));
    if (frames > FixedStepLoop::kMaxFramesPerRequest) {
        throw CommandError("frames: at most " + std::to_string(FixedStepLoop::kMaxFramesPerRequest) +
                           " in one request, got " + std::to_string(frames));
    }
    if (std::optional<double> dt = args.OptionalNumber("dt")) {
        if (!(*dt > 0)) throw CommandError("dt: expected seconds > 0, got " + std::to_string(*dt));
        // This outlives the request: later steps, advances and swipes use the same dt until
        // another step sets it.
        s.loop.SetDt(*dt);
    }
    s.loop.Step(frames);
    return {{"frames", frames}};
}

// Time is turned into whole frames at the current dt, and the reply gives that count. The limit is
// tested on the frames, not the seconds, so a smaller dt lowers the longest time one request may
// ask for.
json Advance(Session& s, const Args& args) {
    const double seconds = args.Number("seconds");
    if (seconds < 0) throw CommandError("seconds: expected seconds >= 0, got " + std::to_string(seconds));
    const int64_t frames = FixedStepLoop::FramesFor(seconds, s.loop.dt());
    if (frames > FixedStepLoop::kMaxFramesPerRequest) {
        throw CommandError("seconds: more than " + std::to_string(FixedStepLoop::kMaxFramesPerRequest) +
                           " frames of " + std::to_string(s.loop.dt()) + " s in one request");
    }
    s.loop.Step(frames);
    return {{"frames", frames}};
}

}  // namespace mi::driver

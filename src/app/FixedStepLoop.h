#pragma once
// The driver's loop: frames advance only when asked, each with the same frame time, passed
// to the runtime as the real time the frame took, so realtimeSinceStartup advances by
// simulated time as well.

#include <cstdint>

namespace mi {

class Application;

class FixedStepLoop {
public:
    static constexpr double kDefaultDt = 1.0 / 60.0;
    // The most frames one driver request may run (over 46 hours of play at 1/60 s), so a
    // mistyped count is refused instead of keeping the game busy for days.
    static constexpr int64_t kMaxFramesPerRequest = 10'000'000;

    explicit FixedStepLoop(Application& app) : app_(app) {}

    double dt() const { return dt_; }
    // The new frame time holds for every frame after this one; dt must be > 0.
    void SetDt(double dt) { dt_ = dt; }

    void Step(int64_t frames);
    // Runs frames until `seconds` of unscaled time have passed; returns how many.
    int64_t Advance(double seconds);

    // Frames of `dt` that make up `seconds` of unscaled time: a frame counts as at most the
    // runtime's maximum frame time, and a whole number of frames within rounding error of
    // the target is not rounded up to one more. A count too large for int64_t is given as
    // its largest value.
    static int64_t FramesFor(double seconds, double dt);

private:
    Application& app_;
    double dt_ = kDefaultDt;
};

}  // namespace mi

#pragma once
// Frame time as the game reads it. The runtime writes these once per frame; game code
// only reads them, except timeScale (the tutorial and some windows set it to 0 to freeze
// every scaled timer, routine and tween) and targetFrameRate.

namespace mi {

struct Time {
    static inline float deltaTime = 0;            // this frame, scaled, capped
    static inline float unscaledDeltaTime = 0;    // this frame, unscaled, capped
    static inline float timeScale = 1;
    static inline double time = 0;                 // scaled seconds since the runtime started
    static inline double unscaledTime = 0;
    static inline double realtimeSinceStartup = 0;  // real seconds, never capped
    static inline int frameCount = 0;
    static inline int targetFrameRate = 60;
    // A stalled frame (a debugger, a suspended laptop) counts as at most this long, so it
    // cannot fire a day of timers at once.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
    // Frame times add up with rounding errors; a wait or a delay this close to its end has
    // reached it, so half a second at 60 frames per second ends on frame 30, not 31.
    static constexpr double waitTolerance = 1e-5;

    static void Reset();
    // Called by the runtime at the start of a frame that took realSeconds.
    static void BeginFrame(double realSeconds);
};

}  // namespace mi

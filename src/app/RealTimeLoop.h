#pragma once
// The player's loop: one frame per 1/targetFrameRate of wall time, each given the real time
// it took. Runs until SIGINT or SIGTERM, the frame limit or the window closing, then quits
// as a player would.

#include <chrono>
#include <optional>

namespace mi {

class Application;

// The least real time between two end-of-frame writes of the save in this loop.
inline constexpr double kSaveGapSeconds = 1.0;

// Returns the process exit code. The stop signals are installed by the caller (StopSignals.h).
// The first frame's arrival is logged as the time since startedAt (the process's start).
int RunRealTimeLoop(Application& app, std::optional<int> maxFrames,
                    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now());

}  // namespace mi

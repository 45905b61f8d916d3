#pragma once
// The player's loop: one frame per 1/targetFrameRate of wall time, each given the real time
// it took. Runs until SIGINT or SIGTERM, the frame limit or the window closing, then quits
// as a player would.

#include <optional>

namespace mi {

class Application;

// Returns the process exit code. The stop signals are installed by the caller (StopSignals.h).
int RunRealTimeLoop(Application& app, std::optional<int> maxFrames);

}  // namespace mi

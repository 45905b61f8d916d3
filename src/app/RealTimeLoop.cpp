#include "app/RealTimeLoop.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "app/Application.h"
#include "app/StopSignals.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "save/SaveSchedule.h"

namespace mi {

using Clock = std::chrono::steady_clock;

int RunRealTimeLoop(Application& app, std::optional<int> maxFrames, Clock::time_point startedAt) {
    Log::InfoF("real-time loop at ", Time::targetFrameRate, " frames per second");
    // A player's burst of changes (a gift's elements landing five a second, merge after
    // merge) goes in one write a second; a quit, SIGTERM or focus loss writes at once.
    SaveSchedule::SetMinimumGap(kSaveGapSeconds);

    Clock::time_point last = Clock::now();
    Clock::time_point deadline = last;
    for (int frame = 0; !maxFrames || frame < *maxFrames; ++frame) {
        if (StopRequested()) {
            Log::Info("stop signal");
            break;
        }
        if (app.WantsQuit()) break;
        // Read every frame: the start-up scene fixes the rate, and any scene may change it.
        const int rate = Time::targetFrameRate > 0 ? Time::targetFrameRate : 60;
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        deadline += period;
        const Clock::time_point now = Clock::now();
        if (frame == 0) {
            // The first frame goes out at once: nothing is gained by making a player wait a
            // frame's period for the first picture.
            deadline = now;
        } else if (deadline < now - period) {
            // Far behind (a stall, a breakpoint): start the schedule again from now instead
            // of running a burst of frames to catch up.
            deadline = now;
        } else {
            std::this_thread::sleep_until(deadline);
        }
        const Clock::time_point start = Clock::now();
        app.Frame(std::chrono::duration<double>(start - last).count());
        last = start;
        if (frame == 0) {
            // What a player waits from the launch until the game shows. The moment on the
            // Unix clock lets bench/startup.sh count from the exec, before the loader ran.
            const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - startedAt).count();
            const long long unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count();
            Log::InfoF("first frame shown ", static_cast<int>(std::lround(ms)), " ms after start, at ", unixMs,
                       " ms of the Unix clock");
        }
    }
    return app.Quit() ? 0 : 1;
}

}  // namespace mi

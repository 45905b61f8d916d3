// Every command the driver answers. To add one: write its handler (in a small file here, or
// beside its subsystem), declare it below and add its line to the table with the argument
// keys it reads.

#include "app/driver/Driver.h"
#include "app/driver/Snapshot.h"

namespace mi::driver {

json Step(Session&, const Args&);     // FrameCommands.cpp
json Advance(Session&, const Args&);  // FrameCommands.cpp
json Restart(Session&, const Args&);  // LaunchCommands.cpp
json Crash(Session&, const Args&);    // LaunchCommands.cpp
json Quit(Session&, const Args&);     // LaunchCommands.cpp
json Focus(Session&, const Args&);    // LaunchCommands.cpp
json Num(Session&, const Args&);      // NumCommand.cpp
json Drag(Session&, const Args&);     // BoardCommands.cpp
json Tap(Session&, const Args&);      // BoardCommands.cpp
json Debug(Session&, const Args&);    // BoardCommands.cpp
json Screenshot(Session&, const Args&);  // ScreenshotCommand.cpp
json Press(Session&, const Args&);       // UiCommands.cpp
json Clock(Session&, const Args&);       // TimeCommands.cpp
json Ads(Session&, const Args&);         // AdsCommand.cpp
json Swipe(Session&, const Args&);       // BossCommands.cpp

namespace {
json State(Session& s, const Args&) { return TakeSnapshot(s, SnapshotKeys()); }
}  // namespace

const std::vector<Command>& DriverCommands() {
    static const std::vector<Command> commands = {
        {"step", {"frames", "dt"}, Step},
        {"advance", {"seconds"}, Advance},
        {"state", {}, State},
        {"focus", {"gained"}, Focus},
        {"restart", {}, Restart},
        {"crash", {}, Crash},
        {"quit", {}, Quit},
        {"num", {"op", "a", "b"}, Num},
        {"drag", {"from", "to", "x", "y"}, Drag},
        {"tap", {"pos", "x", "y"}, Tap},
        {"swipe", {"points"}, Swipe},
        {"press", {"op", "arg"}, Press},
        {"ads", {"ready", "next"}, Ads},
        {"debug", {"money", "place", "event"}, Debug},
        {"screenshot", {"file"}, Screenshot},
        {"clock", {"advance", "shift"}, Clock},
    };
    return commands;
}

}  // namespace mi::driver

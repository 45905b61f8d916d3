// Every test program runs without a display or a sound card unless the shell says otherwise:
// SDL then takes its dummy video and audio drivers. Set before main, so no test can open a
// real driver first (a real video driver's libraries also leave leak reports under the
// sanitizer build).

#include <stdlib.h>

namespace {

const bool kHeadless = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace

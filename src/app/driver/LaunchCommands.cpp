// restart, crash, quit, focus: the life of the process as a phone would put it through it.

#include "app/Application.h"
#include "app/driver/Command.h"

namespace mi::driver {

json Restart(Session& s, const Args&) {
    s.app.Quit();
    s.app.Launch();
    return {{"launch", s.app.launches()}};
}

json Crash(Session& s, const Args&) {
    s.app.Crash();
    s.app.Launch();
    return {{"launch", s.app.launches()}};
}

json Quit(Session& s, const Args&) {
    // Flushed before the reply goes out, so a client that sees it may read the files.
    const bool saved = s.app.Quit();
    s.quit = true;
    return {{"saved", saved}};
}

json Focus(Session& s, const Args& args) {
    s.app.SetFocus(args.Bool("gained"));
    return {};
}

}  // namespace mi::driver

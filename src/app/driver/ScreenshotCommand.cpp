// {"cmd":"screenshot","file":"board.png"}: the scene as it stands now, drawn offscreen with
// the software renderer at 1080 x 1920 and written as a PNG. Works headless: the picture is
// drawn whole by a renderer made for it, and the screen size the game sees is left as it was.

#include "app/Application.h"
#include "app/driver/Command.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SdlPresenter.h"

namespace mi::driver {

json Screenshot(Session& s, const Args& a) {
    const std::string file = a.String("file");
    const int width = Screen::width, height = Screen::height;
    bool written = false;
    {
        sdl::SdlPresenterOptions o;
        o.offscreen = true;
        o.width = 1080;
        o.height = 1920;
        o.artCacheFolder = s.app.settings().cacheFolder.string();
        sdl::SdlPresenter picture(o);
        if (picture.ok()) {
            picture.Present(s.app.runtime());
            written = picture.SaveScreenshot(file);
        }
    }
    Screen::width = width;
    Screen::height = height;
    if (!written) throw CommandError("the picture could not be drawn or written to " + file);
    return {{"file", file}};
}

}  // namespace mi::driver

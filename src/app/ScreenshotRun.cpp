#include "app/ScreenshotRun.h"

#include "app/Application.h"
#include "platform/engine/Log.h"
#include "platform/sdl/SdlPresenter.h"

namespace mi {

int RunScreenshot(Application& app, int frames, const std::string& path) {
    // Fixed steps, not the wall clock: the same launch gives the same picture.
    for (int i = 0; i < frames && !app.WantsQuit(); ++i) app.Frame(1.0 / 60);
    auto* window = dynamic_cast<sdl::SdlPresenter*>(&app.presenter());
    const bool written = window != nullptr && window->SaveScreenshot(path);
    if (!window) Log::ErrorF("no picture for ", path, ": nothing was drawn");
    const bool saved = app.Quit();
    return written && saved ? 0 : 1;
}

}  // namespace mi

#pragma once
// The presenter with a window: SDL2 draws the scene (read-only) and turns the window's
// events into input, screen size and focus changes. Offscreen, it draws into a software
// surface of a fixed size instead, which needs no display at all (screenshots, tests,
// benchmarks).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Presenter.h"
#include "platform/sdl/Damage.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlInput.h"

namespace mi {
class Camera;
}

namespace mi::sdl {

struct ArtConfig;
class ArtLibrary;
class DrawExecutor;
class SceneDrawer;
class SoftwareBlitter;
class TextRenderer;

struct SdlPresenterOptions {
    int width = 540;  // window (or offscreen surface) size in pixels
    int height = 960;
    bool offscreen = false;
    bool vsync = false;
    std::string title;
    // The art key drawn as the window's icon; empty, or a key the art lacks: the desktop's own.
    std::string iconArt;
    // Empty: our software drawing straight into the window's surface, updating only the
    // rectangles that changed. Any SDL render driver name ("opengl", "software", ...)
    // draws through that driver instead, redrawing the whole frame when anything changed;
    // SDL_RENDER_DRIVER in the environment does the same.
    std::string renderDriver;
    // art.json to read; empty means the one under the resource root.
    std::string artConfig;
    // Where the drawn art is kept between launches (a cache folder); empty: drawn every time.
    std::string artCacheFolder;
    // Told when the window gains or loses focus (minimising counts as losing it). Without
    // one the runtime hears of it directly.
    std::function<void(Runtime&, bool)> onFocus;
};

class SdlPresenter : public Presenter {
public:
    explicit SdlPresenter(SdlPresenterOptions options = {});
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // There is something to draw into; false after a failure that was logged.
    bool ok() const { return ready_; }

    void PollEvents(Runtime& rt) override;
    void Present(Runtime& rt) override;
    bool WantsQuit() const override { return quit_; }
    void RequestQuit() override { quit_ = true; }
    long FramesPresented() const override { return frames_; }

    // Writes the last presented frame as a PNG; false (and logged) when it cannot.
    bool SaveScreenshot(const std::string& path);
    // The next frame is drawn whole (the window was uncovered, a test compares).
    void InvalidateAll() { redrawAll_ = true; }
    // The pixels a software target holds (offscreen surface or window surface), else nullptr.
    SDL_Surface* target() const;

    // The part of the output the game is shown in, in output pixels.
    PixelRect content() const { return content_; }
    const DrawList& lastDrawList() const { return list_; }
    SDL_Window* window() const { return window_; }
    // Only with an SDL render driver; the software target needs none.
    SDL_Renderer* renderer() const { return renderer_; }
    SceneDrawer& drawer() { return *drawer_; }
    ArtLibrary& art() { return *art_; }
    // The software target's blitter, or nullptr with an SDL renderer.
    SoftwareBlitter* blitter() { return blitter_.get(); }
    // Frames in which something was drawn (the others equalled the frame before), and
    // the pixels drawn again in the last one.
    long framesDrawn() const { return drawnFrames_; }
    long lastDamagePixels() const { return lastDamage_; }
    // The rectangles of the window drawn again in the last frame (the whole picture for a
    // whole frame; none when nothing changed).
    const std::vector<SDL_Rect>& lastDamageRects() const { return lastDamageRects_; }
    bool software() const { return software_; }

private:
    bool OpenWindow();
    void UpdateLayout();
    void DrawWhole();
    void ApplyFocus(Runtime& rt, bool focused);

    SdlPresenterOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;    // offscreen target
    SDL_Renderer* renderer_ = nullptr;  // an SDL render driver, when one was asked for
    bool software_ = true;              // drawing into a surface we can read and keep
    bool ready_ = false;
    SDL_Surface* lastTarget_ = nullptr;
    int lastTargetW_ = 0, lastTargetH_ = 0;
    bool videoStarted_ = false;
    bool ttfStarted_ = false;
    std::unique_ptr<ArtConfig> config_;
    std::unique_ptr<ArtLibrary> art_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<SceneDrawer> drawer_;
    std::unique_ptr<DrawExecutor> executor_;
    std::unique_ptr<SoftwareBlitter> blitter_;
    SdlInput input_;
    InputMapping mapping_;
    PixelRect content_;
    SDL_Color bar_{0, 0, 0, 0};  // colour of the bars last drawn
    DrawList list_, previous_;
    DamageFinder damage_;
    bool redrawAll_ = true;
    bool focused_ = true;
    bool hidden_ = false;  // minimised or hidden, as the window's events said
    bool quit_ = false;
    long frames_ = 0;
    long drawnFrames_ = 0;
    long lastDamage_ = 0;
    std::vector<SDL_Rect> lastDamageRects_;
    std::vector<Camera*> cameras_;  // kept: every frame looks for them
};

}  // namespace mi::sdl

#include "platform/sdl/SdlPresenter.h"

#include <SDL2/SDL_image.h>
#include <stdlib.h>
#include <SDL2/SDL_ttf.h>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/sdl/ArtConfig.h"
#include "platform/sdl/ArtLibrary.h"
#include "platform/sdl/Damage.h"
#include "platform/sdl/DrawExecutor.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SoftwareBlitter.h"
#include "platform/sdl/TextRenderer.h"

namespace mi::sdl {

SdlPresenter::SdlPresenter(SdlPresenterOptions options) : options_(std::move(options)) {
    if (options_.width < 16 || options_.height < 16) {
        Log::ErrorF("window size ", options_.width, "x", options_.height, " is too small; using 540x960");
        options_.width = 540;
        options_.height = 960;
    }
    if (options_.offscreen) {
        surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            Log::ErrorF("offscreen surface ", options_.width, "x", options_.height,
                        " cannot be made: ", SDL_GetError());
            return;
        }
    } else if (!OpenWindow()) {
        return;
    }
    if (TTF_Init() == 0) {
        ttfStarted_ = true;
    } else {
        Log::ErrorF("SDL_ttf does not start: ", TTF_GetError());
    }
    config_ = std::make_unique<ArtConfig>(ArtConfig::Load(options_.artConfig));
    // In a window the art a first launch draws is drawn beside the window's first frames;
    // offscreen (a screenshot, a test) it is all there before the first frame.
    art_ = std::make_unique<ArtLibrary>(renderer_, *config_, options_.artCacheFolder, window_ != nullptr);
    if (window_ && !options_.iconArt.empty() && art_->Has(options_.iconArt)) {
        SDL_SetWindowIcon(window_, art_->Find(options_.iconArt).surface);
    }
    text_ = std::make_unique<TextRenderer>(renderer_, config_->regularFont, config_->boldFont);
    drawer_ = std::make_unique<SceneDrawer>(renderer_, *art_, *text_, *config_);
    if (renderer_) {
        executor_ = std::make_unique<DrawExecutor>(renderer_);
    } else {
        blitter_ = std::make_unique<SoftwareBlitter>();
    }
    ready_ = true;
    UpdateLayout();
}

bool SdlPresenter::OpenWindow() {
    // The game takes no typed text, so X11's input method needs no compose table: reading the
    // locale's (thousands of lines, a character at a time) was a third of the time the window
    // took to open. A player's own XCOMPOSEFILE is left as it is.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::ErrorF("SDL video does not start: ", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // A phone does not sleep its screen while a game runs, nor should the desktop.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::ErrorF("window does not open: ", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // SDL's own variable names a render driver too; whoever sets it wants that one.
    if (const char* env = SDL_getenv("SDL_RENDER_DRIVER"); options_.renderDriver.empty() && env && *env) {
        options_.renderDriver = env;
    }
    if (options_.renderDriver.empty()) {
        // The window's own surface, not one that SDL would back with an accelerated
        // renderer: on a machine without a GPU that is a software OpenGL drawing the whole
        // window every frame, where X11's shared memory copies only what changed.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(window_)) {
            Log::Info("drawing in software into the window's surface");
            return true;
        }
        Log::ErrorF("the window's surface cannot be drawn into (", SDL_GetError(),
                    "); trying SDL's renderers");
    } else {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, options_.renderDriver.c_str());
    }
    renderer_ = SDL_CreateRenderer(window_, -1, options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!renderer_) {
        Log::ErrorF("no renderer: ", SDL_GetError());
        return false;
    }
    software_ = false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) Log::InfoF("renderer: ", info.name);
    return true;
}

SdlPresenter::~SdlPresenter() {
    // Textures belong to the renderer: everything holding one goes first.
    blitter_.reset();
    executor_.reset();
    drawer_.reset();
    text_.reset();
    art_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // Only the offscreen surface is ours to free. The window's surface belongs to SDL and goes
    // with the window.
    if (surface_) SDL_FreeSurface(surface_);
    if (ttfStarted_) TTF_Quit();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SDL_Surface* SdlPresenter::target() const {
    if (surface_) return surface_;
    // The window's surface is made again after a resize; asking returns the current one.
    if (window_ && !renderer_) return SDL_GetWindowSurface(window_);
    return nullptr;
}

void SdlPresenter::UpdateLayout() {
    if (!ready_) return;
    int ow = options_.width, oh = options_.height;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    } else if (SDL_Surface* t = target()) {
        ow = t->w;
        oh = t->h;
        // A new surface holds nothing of the last frame.
        if (t != lastTarget_ || t->w != lastTargetW_ || t->h != lastTargetH_) redrawAll_ = true;
        // Kept only for comparison, not to be drawn through. The size is compared as well as the
        // pointer, since a new surface could be given the old one's address.
        lastTarget_ = t;
        lastTargetW_ = t->w;
        lastTargetH_ = t->h;
    }
    // Offscreen there is no window, so window and output sizes stay equal. On a dense display they
    // differ: a 540x960 window may have a 1080x1920 output, and the mapping carries both.
    int ww = ow, wh = oh;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const PixelRect content = LetterboxRect(ow, oh);
    // Must run before content_ and mapping_ are overwritten below, as they still hold the old
    // layout.
    if (!(content == content_) || ow != mapping_.outputW || oh != mapping_.outputH) redrawAll_ = true;
    content_ = content;
    mapping_ = {ww, wh, ow, oh, content};
    // The game sees the size of the content area, without the bars.
    Screen::width = content.w;
    Screen::height = content.h;
}

void SdlPresenter::ApplyFocus(Runtime& rt, bool focused) {
    // Minimising can report both a minimise and a focus loss; only the first passes, so the game
    // is told once. As focused_ starts true, the first gain after opening is silent too.
    if (focused == focused_) return;
    focused_ = focused;
    // Fingers are released before the game hears of the loss, so its handler finds nothing held.
    if (!focused) input_.CancelAll();
    Log::InfoF("window focus ", focused ? "gained" : "lost");
    if (options_.onFocus) {
        options_.onFocus(rt, focused);
    } else {
        rt.SendApplicationFocus(focused);
    }
}

void SdlPresenter::PollEvents(Runtime& rt) {
    if (!ready_) return;
    // A script that feeds the fingers starts their frames itself.
    if (!Input::scripted()) input_.BeginFrame();
    UpdateLayout();
    if (window_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quit_ = true;
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateLayout();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        hidden_ = false;
                        redrawAll_ = true;
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                        hidden_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        ApplyFocus(rt, true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        hidden_ = false;
                        ApplyFocus(rt, true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        ApplyFocus(rt, false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        hidden_ = true;
                        ApplyFocus(rt, false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        quit_ = true;
                        break;
                    default:
                        break;
                }
            } else if (!Input::scripted() || !SdlInput::MovesThePointer(e)) {
                input_.Handle(e, mapping_);
            }
        }
    }
    // The camera draws into the whole content area, whatever the window's shape; points
    // from input are in the same space, so screen-to-world holds through any resize.
    const Rect view{0, 0, static_cast<float>(content_.w), static_cast<float>(content_.h)};
    rt.FindObjectsOfType(cameras_);
    for (Camera* camera : cameras_) camera->SetPixelRect(view);
}

void SdlPresenter::DrawWhole() {
    const SDL_Color bar = drawer_->barColor();
    if (renderer_) {
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
        SDL_RenderClear(renderer_);
        // The viewport moves the origin to the content's corner, so the list's content coordinates
        // need no offset and the bars stay untouched.
        const SDL_Rect viewport{content_.x, content_.y, content_.w, content_.h};
        SDL_RenderSetViewport(renderer_, &viewport);
        executor_->Run(list_);
        return;
    }
    SDL_Surface* t = target();
    if (!t) return;
    // Content as large as the surface leaves no bars to fill.
    if (!(content_.w == t->w && content_.h == t->h))
        SDL_FillRect(t, nullptr, SDL_MapRGB(t->format, bar.r, bar.g, bar.b));
    blitter_->Run(list_, t, content_);
}

void SdlPresenter::Present(Runtime& rt) {
    ++frames_;
    if (!ready_) return;
    // Nobody sees a minimised window; the game goes on, the drawing waits for its return.
    if (window_ &&
        (hidden_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0)) {
        redrawAll_ = true;
        return;
    }
    UpdateLayout();
    std::swap(previous_, list_);
    drawer_->Build(rt, content_.w, content_.h, list_);
    // The bars beside the picture follow its background; only a whole frame paints them.
    const SDL_Color bar = drawer_->barColor();
    if (bar.r != bar_.r || bar.g != bar_.g || bar.b != bar_.b) redrawAll_ = true;
    bar_ = bar;
    lastDamage_ = 0;
    lastDamageRects_.clear();
    if (redrawAll_ || !software_) {
        // Only a software target keeps last frame's pixels to draw over; elsewhere an
        // unchanged frame is simply not presented again.
        if (!redrawAll_ && list_ == previous_) return;
        DrawWhole();
        lastDamage_ = static_cast<long>(content_.w) * content_.h;
        lastDamageRects_.push_back({content_.x, content_.y, content_.w, content_.h});
        redrawAll_ = false;
        ++drawnFrames_;
        if (renderer_) {
            SDL_RenderPresent(renderer_);
        } else if (window_) {
            SDL_UpdateWindowSurface(window_);
        }
        if (blitter_) blitter_->EndFrame();
        return;
    }
    const std::vector<SDL_Rect>& damage = damage_.Find(previous_, list_, content_.w, content_.h);
    if (damage.empty()) return;
    SDL_Surface* t = target();
    for (const SDL_Rect& r : damage) {
        blitter_->Run(list_, t, content_, &r);
        lastDamage_ += static_cast<long>(r.w) * r.h;
    }
    ++drawnFrames_;
    lastDamageRects_.assign(damage.begin(), damage.end());
    for (SDL_Rect& r : lastDamageRects_) {
        r.x += content_.x;
        r.y += content_.y;
    }
    if (window_) {
        SDL_UpdateWindowSurfaceRects(window_, lastDamageRects_.data(), static_cast<int>(lastDamageRects_.size()));
    }
    blitter_->EndFrame();
}

bool SdlPresenter::SaveScreenshot(const std::string& path) {
    if (!ready_) {
        Log::ErrorF("no screenshot to ", path, ": nothing is drawn");
        return false;
    }
    SDL_Surface* shot = target();
    const bool own = shot == nullptr;
    if (own) {
        // A renderer's back buffer is not kept after it is shown: draw the frame again.
        DrawWhole();
        // The back buffer was drawn into without being shown, so the next Present must not skip
        // its frame as unchanged.
        redrawAll_ = true;
        // Back to the full output, so that the bars are read along with the content.
        SDL_RenderSetViewport(renderer_, nullptr);
        shot = SDL_CreateRGBSurfaceWithFormat(0, mapping_.outputW, mapping_.outputH, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
        if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                          shot->pitch) != 0) {
            Log::ErrorF("screenshot pixels cannot be read: ", SDL_GetError());
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
    }
    // The PNG is opaque: the frame always covers every pixel.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    // The converted copy is independent, so the temporary can go now; a surface from target() is
    // not ours and stays.
    if (own) SDL_FreeSurface(shot);
    if (!rgb) {
        Log::ErrorF("screenshot cannot be converted: ", SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(rgb, path.c_str()) == 0;
    SDL_FreeSurface(rgb);
    if (!saved) {
        Log::ErrorF("screenshot cannot be written to ", path, ": ", IMG_GetError());
        return false;
    }
    Log::InfoF("screenshot written to ", path);
    return true;
}

}  // namespace mi::sdl

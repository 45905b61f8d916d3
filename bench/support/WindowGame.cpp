#include "support/WindowGame.h"

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "app/Application.h"
#include "board/Board.h"
#include "board/QaCheats.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/notify/LocalNotifier.h"
#include "platform/sdl/ArtLibrary.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/store/Preferences.h"
#include "platform/store/SaveStore.h"

namespace bench {
namespace {

constexpr double kDt = 1.0 / 60.0;
// The start-up scene hands over to the board well within this (its clip is 0.6 s).
constexpr int kMostStartFrames = 600;

}  // namespace

WindowGame::WindowGame(WindowGameOptions options) {
    // Set before SDL starts; a caller's own choice stays.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    mi::Log::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "merge-idle-bench-window-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        problem_ = "no scratch data folder";
        return;
    }
    folder_ = pattern;
    // Play after the first game: the tutorial neither holds time nor dims the board.
    std::ofstream(folder_ / "save.json") << R"({"isTutorial": false})";
    mi::LaunchSettings settings{folder_, options.seed, /*headless=*/false};
    settings.cacheFolder = folder_ / "cache";
    app_ = std::make_unique<mi::Application>(settings);
    app_->Launch();
    window_ = dynamic_cast<mi::sdl::SdlPresenter*>(&app_->presenter());
    if (!window_ || !window_->window()) {
        problem_ = "no window (SDL's dummy video driver is needed: SDL_VIDEODRIVER=dummy)";
        return;
    }
    // A first launch draws its art beside the first frames; what is counted and timed here
    // starts once it is all drawn.
    window_->art().Finish();
    SDL_SetWindowSize(window_->window(), options.width, options.height);
    for (int i = 0; i < kMostStartFrames && !game_; ++i) {
        Frame();
        game_ = app_->runtime().FindObjectOfType<mi::Board>();
    }
    if (!game_) {
        problem_ = "the board scene never came";
        return;
    }
    // The board's own first frame, before which nothing can be placed.
    Frame();
    const int positions = static_cast<int>(game_->elementsPositions.size());
    for (int pos = 0; pos < options.elements && pos < positions; ++pos) {
        if (!mi::qa::PlaceElement(*game_, pos, (pos * 7) % 20).empty()) {
            problem_ = "an element could not be placed";
            return;
        }
    }
    // Past the arrivals and the first money ticks: the board is as it stays, every Start has
    // run and every list has its size.
    for (int i = 0; i < 600; ++i) Frame();
    if (window_->content().w != options.width) problem_ = "the window did not take the size asked";
}

WindowGame::~WindowGame() {
    app_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

bool WindowGame::ok() const { return problem_ == nullptr; }

void WindowGame::Frame() { app_->Frame(kDt); }

void WindowGame::Simulate() {
    mi::Runtime& rt = app_->runtime();
    window_->PollEvents(rt);
    rt.Frame(kDt);
    mi::SaveStore::FlushIfDirty();
    mi::Preferences::FlushIfDirty();
    mi::LocalNotifier::Update();
}

void WindowGame::Draw() { window_->Present(app_->runtime()); }

}  // namespace bench

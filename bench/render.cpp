// What drawing costs with the software renderer at the reference size, 1080 x 1920, in one
// run: an empty frame (clear the window surface and present it) against the game's main
// scene with a busy board (18 elements of mixed ranks, the tutorial over). The busy board is timed as the game
// draws it (only what changed since the last frame) and drawn whole every time (the first
// frame, a resize, an uncovered window).
//   SDL_VIDEODRIVER=dummy build/<dir>/bench/bench_render
// The dummy video driver keeps a window surface in memory, so "present" is SDL's call with
// no display behind it; under X11 it is a shared-memory copy done by the X server.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/Application.h"
#include "board/GameController.h"
#include "board/QaCheats.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SoftwareBlitter.h"
#include "platform/store/Preferences.h"
#include "platform/store/SaveStore.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kDt = 1.0 / 60.0;

// The game launched once in a dummy window of the reference size, its board filled.
struct BusyGame {
    std::filesystem::path folder;
    std::unique_ptr<mi::Application> app;
    mi::sdl::SdlPresenter* window = nullptr;

    BusyGame() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        mi::Log::SetQuiet(true);
        folder = std::filesystem::temp_directory_path() / "mi-bench-render";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Play after the first game: the tutorial neither holds time nor dims the board.
        std::ofstream(folder / "save.json") << R"({"isTutorial": false})";
        app = std::make_unique<mi::Application>(mi::LaunchSettings{folder, 11u, /*headless=*/false});
        app->Launch();
        window = dynamic_cast<mi::sdl::SdlPresenter*>(&app->presenter());
        if (!window || !window->window()) return;
        SDL_SetWindowSize(window->window(), kWidth, kHeight);
        for (int i = 0; i < 5; ++i) app->Frame(kDt);
        auto* game = app->runtime().FindObjectOfType<mi::GameController>();
        for (int pos = 0; game && pos < 18; ++pos) mi::qa::PlaceElement(*game, pos, (pos * 7) % 20);
        // Past the arrivals, so the board is as it stays.
        for (int i = 0; i < 120; ++i) app->Frame(kDt);
    }
    ~BusyGame() {
        app.reset();
        std::filesystem::remove_all(folder);
    }
    bool ok() const { return window && window->window() && window->content().w == kWidth; }

    // One game frame up to the drawing, which the caller times.
    void Simulate() {
        mi::Runtime& rt = app->runtime();
        window->PollEvents(rt);
        rt.Frame(kDt);
        mi::SaveStore::FlushIfDirty();
        mi::Preferences::FlushIfDirty();
    }
};

BusyGame& Game() {
    static BusyGame game;
    return game;
}

void BM_EmptyFrame(benchmark::State& state) {
    BusyGame& g = Game();
    if (!g.ok()) {
        state.SkipWithError("no 1080x1920 window (set SDL_VIDEODRIVER=dummy)");
        return;
    }
    SDL_Window* w = g.window->window();
    for (auto _ : state) {
        SDL_Surface* s = SDL_GetWindowSurface(w);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 20, 16, 30));
        SDL_UpdateWindowSurface(w);
    }
    // The window's pixels were overwritten behind the presenter's back.
    g.window->InvalidateAll();
}

// The rectangles each frame of BM_BusyBoardAsDrawn drew, for the empty frame of the same area.
std::vector<std::vector<SDL_Rect>>& DrawnAreas() {
    static std::vector<std::vector<SDL_Rect>> areas;
    return areas;
}

// The game's own frames: the drawing of each, as the game does it.
void BM_BusyBoardAsDrawn(benchmark::State& state) {
    BusyGame& g = Game();
    if (!g.ok()) {
        state.SkipWithError("no 1080x1920 window (set SDL_VIDEODRIVER=dummy)");
        return;
    }
    mi::Runtime& rt = g.app->runtime();
    g.window->InvalidateAll();
    g.Simulate();
    g.window->Present(rt);
    double damaged = 0;
    long frames = 0;
    const long copies = g.window->blitter()->copiesMade();
    for (auto _ : state) {
        state.PauseTiming();
        g.Simulate();
        state.ResumeTiming();
        g.window->Present(rt);
        damaged += static_cast<double>(g.window->lastDamagePixels());
        ++frames;
        state.PauseTiming();
        DrawnAreas().push_back(g.window->lastDamageRects());
        state.ResumeTiming();
    }
    state.counters["drawn_share"] = frames ? damaged / frames / (kWidth * kHeight) : 0;
    state.counters["copies_made"] = static_cast<double>(g.window->blitter()->copiesMade() - copies);
}

// The peer of the frames as drawn: the same rectangles, frame by frame, cleared and shown
// with nothing in them.
void BM_EmptyFrameSameAreas(benchmark::State& state) {
    BusyGame& g = Game();
    if (!g.ok() || DrawnAreas().empty()) {
        state.SkipWithError("needs BM_BusyBoardAsDrawn first, in a 1080x1920 window");
        return;
    }
    SDL_Window* w = g.window->window();
    size_t i = 0;
    for (auto _ : state) {
        const std::vector<SDL_Rect>& rects = DrawnAreas()[i++ % DrawnAreas().size()];
        if (rects.empty()) continue;
        SDL_Surface* s = SDL_GetWindowSurface(w);
        for (const SDL_Rect& r : rects) SDL_FillRect(s, &r, SDL_MapRGB(s->format, 20, 16, 30));
        SDL_UpdateWindowSurfaceRects(w, rects.data(), static_cast<int>(rects.size()));
    }
    g.window->InvalidateAll();
}

// Every frame drawn whole.
void BM_BusyBoardWhole(benchmark::State& state) {
    BusyGame& g = Game();
    if (!g.ok()) {
        state.SkipWithError("no 1080x1920 window (set SDL_VIDEODRIVER=dummy)");
        return;
    }
    mi::Runtime& rt = g.app->runtime();
    for (auto _ : state) {
        state.PauseTiming();
        g.Simulate();
        g.window->InvalidateAll();
        state.ResumeTiming();
        g.window->Present(rt);
    }
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2);
// 1200 frames: 20 s of game time, four money ticks with their pulses.
BENCHMARK(BM_BusyBoardAsDrawn)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_EmptyFrameSameAreas)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_BusyBoardWhole)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2)->Name("BM_EmptyFrame/again");

BENCHMARK_MAIN();

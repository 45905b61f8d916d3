// What drawing costs with the software renderer at the reference size, 1080 x 1920: the
// game's whole frame against an empty frame, and the frames as the game draws them (only what
// changed) against empty frames of the same areas. The game is the board scene after the
// tutorial with a busy board of 18 elements of ranks 0 to 19 (tiles, pictures, level and
// income labels, the money, the spawn bar), in a window of SDL's dummy video driver (see
// support/WindowGame.h), drawn through the window's own path into its surface.
//   build/<dir>/bench/bench_render [ROUNDS]
// The two sides of each ratio take turns, ROUNDS times (default 7), each turn timing a batch
// of frames in the thread's CPU time, so other work on a shared machine hurts both alike; a
// round's ratio compares the two batches of that round. Prints min, median and max of each
// side per frame and of the ratio, with the goal.
//  - whole: the busy board drawn completely (the first frame, a resize, an uncovered window),
//    against filling the whole window surface with one colour and presenting it;
//  - as drawn: 300 more game frames each round (5 s of play, a money tick with every
//    element's income pulse and rising label) drawn as the game draws them, each timed alone,
//    against clearing and presenting exactly the rectangles each of those frames drew, frame by
//    frame, with nothing in them.
// The dummy driver's "present" is SDL's call with no display behind it; under X11 it is a
// shared-memory copy done by the X server.

#include <SDL2/SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/sdl/SdlPresenter.h"
#include "support/WindowGame.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kWholeGoal = 2.0;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds of CPU per call of f over n calls.
double PerCall(int n, const std::function<void(int)>& f) {
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < n; ++i) f(i);
    return (ThreadCpuSeconds() - start) / n;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void Row(const char* what, const std::vector<double>& seconds) {
    const Spread s = Of(seconds);
    std::printf("  %-44s min %8.3f  median %8.3f  max %8.3f ms\n", what, s.min * 1e3, s.median * 1e3, s.max * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    bench::WindowGame game({.width = kWidth, .height = kHeight, .elements = 18});
    if (!game.ok()) {
        std::fprintf(stderr, "bench_render: %s\n", game.problem());
        return 2;
    }
    mi::sdl::SdlPresenter& window = game.window();
    SDL_Window* w = window.window();
    auto emptyWhole = [w](int) {
        SDL_Surface* s = SDL_GetWindowSurface(w);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 20, 16, 30));
        SDL_UpdateWindowSurface(w);
    };
    auto busyWhole = [&](int) {
        window.InvalidateAll();
        game.Draw();
    };

    // As drawn: each round plays 300 more frames (5 s: a money tick with its pulses), the
    // drawing of each timed alone, and the empty side clears the rectangles those frames drew.
    constexpr int kPlayed = 300;
    std::vector<std::vector<SDL_Rect>> areas(kPlayed);
    long drawnPixels = 0, playedFrames = 0;
    auto busyAsDrawn = [&]() {
        double cpu = 0;
        for (int i = 0; i < kPlayed; ++i) {
            game.Simulate();
            const double start = ThreadCpuSeconds();
            game.Draw();
            cpu += ThreadCpuSeconds() - start;
            areas[static_cast<size_t>(i)] = window.lastDamageRects();
            drawnPixels += window.lastDamagePixels();
            ++playedFrames;
        }
        return cpu / kPlayed;
    };
    auto emptyAreas = [&](int i) {
        const std::vector<SDL_Rect>& rects = areas[static_cast<size_t>(i)];
        if (rects.empty()) return;
        SDL_Surface* s = SDL_GetWindowSurface(w);
        for (const SDL_Rect& r : rects) SDL_FillRect(s, &r, SDL_MapRGB(s->format, 20, 16, 30));
        SDL_UpdateWindowSurfaceRects(w, rects.data(), static_cast<int>(rects.size()));
    };

    std::vector<double> empty, whole, wholeRatio, emptyPart, asDrawn, partRatio;
    for (int r = 0; r < rounds; ++r) {
        const double e = PerCall(200, emptyWhole);
        const double b = PerCall(100, busyWhole);
        empty.push_back(e);
        whole.push_back(b);
        wholeRatio.push_back(b / e);
        window.InvalidateAll();
        game.Frame();
        const double bp = busyAsDrawn();
        const double ep = PerCall(kPlayed, emptyAreas);
        emptyPart.push_back(ep);
        asDrawn.push_back(bp);
        partRatio.push_back(bp / ep);
    }
    window.InvalidateAll();

    std::printf("drawing at %d x %d, a busy board of 18, %d rounds (CPU time of the drawing thread)\n", kWidth,
                kHeight, rounds);
    Row("empty frame, whole", empty);
    Row("busy board, whole", whole);
    Row("empty frame, the areas drawn", emptyPart);
    Row("busy board, as drawn", asDrawn);
    std::printf("  as drawn, a frame touches %.2f %% of the screen on average\n",
                100.0 * static_cast<double>(drawnPixels) / static_cast<double>(playedFrames) / (kWidth * kHeight));
    const Spread wr = Of(wholeRatio), pr = Of(partRatio);
    std::printf("  ratio, as drawn against empty areas           min %.1fx, median %.1fx, max %.1fx\n", pr.min,
                pr.median, pr.max);
    std::printf("whole frame against an empty frame, %dx%d: min %.2fx, median %.2fx, max %.2fx (goal %.0fx) %s\n", kWidth,
                kHeight, wr.min, wr.median, wr.max, kWholeGoal, wr.median <= kWholeGoal ? "met" : "NOT met");
    return 0;
}

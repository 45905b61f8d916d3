// Heap calls per idle frame of the game in a real window: a full board of 20 elements at
// 720 x 1280, the tutorial over, each frame drawn through the window's own draw path (see
// support/WindowGame.h). Every call of the global operator new is counted, frame by frame,
// over FRAMES frames (default 1200, 20 s of play):
//  - the draw path alone (the drawing into the window), in every frame that drew nothing
//    new: no new copy of a picture (made only when something is drawn at a size, tint or turn
//    not drawn lately: an animation, not an idle board) and no new text;
//  - whole frames, the idle ones apart from those with a money tick (it pays, animates the
//    incomes and saves the game).
//   build/<dir>/bench/bench_window_heap [FRAMES]
// Counted, not timed: the figures are the same on a loaded machine. The last line is one for
// scripts: "window_heap draw_path_calls=N idle_frame_calls=X". Exits non-zero when the draw
// path called the heap in such a frame (the goal is none).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/Board.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SoftwareBlitter.h"
#include "support/HeapCount.h"
#include "support/WindowGame.h"

namespace {

void Report(const char* what, std::vector<long> v) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    long sum = 0;
    for (long n : v) sum += n;
    const long calling = static_cast<long>(v.end() - std::upper_bound(v.begin(), v.end(), 0L));
    std::printf("  %-34s %5zu frames: min %ld, median %ld, max %ld, mean %.2f; %ld frames called it\n", what,
                v.size(), v.front(), v[v.size() / 2], v.back(), static_cast<double>(sum) / static_cast<double>(v.size()),
                calling);
}

long Sum(const std::vector<long>& v) {
    long sum = 0;
    for (long n : v) sum += n;
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1200;
    bench::WindowGame game({.width = 720, .height = 1280, .elements = 20});
    if (!game.ok()) {
        std::fprintf(stderr, "bench_window_heap: %s\n", game.problem());
        return 2;
    }
    mi::sdl::SoftwareBlitter* blitter = game.window().blitter();
    std::vector<long> idle, tick, drawing, drawingNew;
    for (long i = 0; i < frames; ++i) {
        const float timerBefore = game.game().wallet.currentMoneyTimer;
        const long copiesBefore = blitter ? blitter->copiesMade() : 0;
        const long textsBefore = game.window().drawer().textRenders();
        const long start = bench::ThreadHeapAllocations();
        game.Simulate();
        const long simulated = bench::ThreadHeapAllocations();
        game.Draw();
        const long end = bench::ThreadHeapAllocations();
        // The countdown was refilled: this frame paid, animated and saved.
        (game.game().wallet.currentMoneyTimer > timerBefore ? tick : idle).push_back(end - start);
        const bool drewNew = (blitter && blitter->copiesMade() != copiesBefore) ||
                             game.window().drawer().textRenders() != textsBefore;
        (drewNew ? drawingNew : drawing).push_back(end - simulated);
    }
    std::printf("heap calls per frame in a 720x1280 window, a full board of 20 (%ld frames)\n", frames);
    Report("drawing, nothing new drawn", drawing);
    Report("drawing, a new copy or text", drawingNew);
    Report("whole frame, idle", idle);
    Report("whole frame, money tick", tick);
    const long drawCalls = Sum(drawing);
    const double perIdle = idle.empty() ? 0.0 : static_cast<double>(Sum(idle)) / static_cast<double>(idle.size());
    std::printf("heap calls of the window's drawing per frame: %.2f (goal 0) %s\n",
                drawing.empty() ? 0.0 : static_cast<double>(drawCalls) / static_cast<double>(drawing.size()),
                drawCalls == 0 ? "met" : "NOT met");
    std::printf("heap calls per idle frame in a window: %.2f (goal 0) %s\n", perIdle, perIdle == 0 ? "met" : "NOT met");
    std::printf("window_heap draw_path_calls=%ld idle_frame_calls=%.2f\n", drawCalls, perIdle);
    return drawCalls == 0 ? 0 : 1;
}

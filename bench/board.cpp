// One hour of play on a full board, headless: 216 000 frames of 1/60 s through the real
// launch (the MainMenu scene, the stores flushed at the end of every frame as the game's loop
// does). Reports frames per CPU second, how many times faster than real time that is, and
// the heap allocations per frame, split into frames with a money tick (which pays, animates
// and saves) and the steady frames between them, which should allocate nothing.
//   build/<dir>/bench/bench_board [hours]
// Exits non-zero when a steady frame allocated.

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Application.h"
#include "support/HeapCount.h"
#include "board/GameController.h"
#include "board/QaCheats.h"
#include "platform/engine/Log.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    mi::Log::SetQuiet(true);
    const double hours = argc > 1 ? std::max(0.01, std::atof(argv[1])) : 1.0;
    const long frames = static_cast<long>(hours * 3600 * 60);

    std::string pattern = (std::filesystem::temp_directory_path() / "merge-idle-bench-board-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 2;
    const std::filesystem::path folder = pattern;
    // Past the tutorial, so every tick saves the whole game as it does for a player.
    std::ofstream(folder / "save.json") << R"({"isTutorial": false})";

    long bad = 0;
    {
        mi::Application app(mi::LaunchSettings{folder, 7u, true});
        app.Launch();
        app.Frame(kDt);
        mi::GameController& game = *mi::GameController::Instance();
        // A full board of mixed ranks: 20 elements, so generation stands still.
        for (int pos = 0; pos < static_cast<int>(game.elementsPositions.size()); ++pos) {
            mi::qa::PlaceElement(game, pos, pos % 12);
        }
        // Past the arrival animations and the first ticks: every Start has run.
        for (int i = 0; i < 600; ++i) app.Frame(kDt);

        long tickFrames = 0, steadyFrames = 0, tickAllocations = 0, steadyAllocations = 0, worstSteady = 0;
        const double start = CpuSeconds();
        for (long i = 0; i < frames; ++i) {
            const float timerBefore = game.currentMoneyTimer;
            const long before = bench::HeapAllocations();
            app.Frame(kDt);
            const long used = bench::HeapAllocations() - before;
            // The countdown was refilled: this frame paid, animated and saved.
            if (game.currentMoneyTimer > timerBefore) {
                ++tickFrames;
                tickAllocations += used;
            } else {
                ++steadyFrames;
                steadyAllocations += used;
                worstSteady = std::max(worstSteady, used);
                bad += used > 0 ? 1 : 0;
            }
        }
        const double cpu = CpuSeconds() - start;
        const double played = static_cast<double>(frames) * kDt;

        // Where the time goes: ten more minutes with each frame timed on its own (the clock
        // read is a system call, so these frames cost a little more than those above).
        double tickCpu = 0, steadyCpu = 0;
        long ticks = 0, steady = 0;
        for (long i = 0; i < 10 * 60 * 60; ++i) {
            const float timerBefore = game.currentMoneyTimer;
            const double frameStart = CpuSeconds();
            app.Frame(kDt);
            const double frameCpu = CpuSeconds() - frameStart;
            if (game.currentMoneyTimer > timerBefore) {
                ++ticks;
                tickCpu += frameCpu;
            } else {
                ++steady;
                steadyCpu += frameCpu;
            }
        }

        std::printf("board: %ld frames (%.2f h of play) on a full board of %zu elements\n", frames, hours,
                    game.stackElements.size());
        std::printf("  CPU time            %.3f s\n", cpu);
        std::printf("  frames per CPU s    %.0f\n", static_cast<double>(frames) / cpu);
        std::printf("  faster than real    %.0fx\n", played / cpu);
        std::printf(
            "  tick frames         %ld, %.1f allocations each\n", tickFrames,
            tickFrames ? static_cast<double>(tickAllocations) / static_cast<double>(tickFrames) : 0.0);
        std::printf(
            "  steady frames       %ld, %.4f allocations each (worst %ld, %ld frames allocated)\n",
            steadyFrames,
            steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0,
            worstSteady, bad);
        std::printf(
            "  CPU per tick frame  %.0f us (pays 20 incomes, starts their animations, saves the game)\n",
            ticks ? tickCpu / static_cast<double>(ticks) * 1e6 : 0.0);
        std::printf("  CPU per other frame %.2f us\n",
                    steady ? steadyCpu / static_cast<double>(steady) * 1e6 : 0.0);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return bad == 0 ? 0 : 1;
}

// One quiet hour of play on a full board, headless (no board event comes): 216 000 frames of
// 1/60 s through the real launch (the MainMenu scene), as the driver and the balance simulator
// run them: the frames leave their marks and the save is written once at the end, as before
// the reply to an advance of an hour. Reports frames per CPU second, how many times faster
// than real time that is, and the heap allocations per frame, split into frames with a money
// tick (which pays and animates) and the steady frames between them, which should allocate
// nothing. Then ten more minutes with a write at the end of every tick's frame, as the
// window's loop writes, each frame timed on its own: where the time goes.
//   build/<dir>/bench/bench_board [hours]
// Exits non-zero when a steady frame allocated. MI_BENCH_TRAP=1 aborts at that allocation
// instead, for a debugger to show where it came from.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "board/Board.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "save/SaveSchedule.h"
#include "support/BoardLaunch.h"
#include "support/HeapCount.h"

int main(int argc, char** argv) {
    mi::Log::SetQuiet(true);
    const double hours = argc > 1 ? std::max(0.01, std::atof(argv[1])) : 1.0;
    const long frames = static_cast<long>(hours * 3600 * 60);
    const bool trap = bench::TrapRequested();

    // Past the tutorial, so every tick saves the whole game as it does for a player; and past
    // the first thief, who would come at 1000 money.
    bench::BoardLaunch launch;
    mi::Board& game = launch.game();
    // A full board of mixed ranks: 20 elements, so generation stands still, and no event
    // comes (a piggy would fly over even a full board).
    launch.FillBoard();
    launch.SilenceEvents();
    // Past the arrival animations and the first ticks: every Start has run.
    launch.Frames(600);

    long tickFrames = 0, steadyFrames = 0, tickAllocations = 0, steadyAllocations = 0, worstSteady = 0, bad = 0;
    mi::SaveSchedule::SetFrameEndWrites(false);
    const int writesBefore = mi::SaveStore::WriteCount();
    const double start = bench::CpuSeconds();
    const double systemStart = bench::SystemCpuSeconds();
    for (long i = 0; i < frames; ++i) {
        const float timerBefore = game.wallet.currentMoneyTimer;
        const long before = bench::HeapAllocations();
        launch.Frame();
        const long used = bench::HeapAllocations() - before;
        // The countdown was refilled: this frame paid, animated and saved.
        if (game.wallet.currentMoneyTimer > timerBefore) {
            ++tickFrames;
            tickAllocations += used;
        } else {
            ++steadyFrames;
            steadyAllocations += used;
            worstSteady = std::max(worstSteady, used);
            bad += used > 0 ? 1 : 0;
        }
        // The frame after a tick is a steady one again.
        const float untilTick = game.wallet.currentMoneyTimer;
        if (trap) bench::TrapAllocations(untilTick > 2 * bench::kDt && untilTick < 4.9f);
    }
    bench::TrapAllocations(false);
    // The reply's write.
    mi::SaveSchedule::WriteMarked();
    mi::SaveStore::FlushIfDirty();
    const double cpu = bench::CpuSeconds() - start;
    const int writes = mi::SaveStore::WriteCount() - writesBefore;
    mi::SaveSchedule::SetFrameEndWrites(true);
    const double system = bench::SystemCpuSeconds() - systemStart;
    const double played = static_cast<double>(frames) * bench::kDt;

    // Where the time goes: ten more minutes with each frame timed on its own (the clock
    // read is a system call, so these frames cost a little more than those above).
    double tickCpu = 0, steadyCpu = 0;
    long ticks = 0, steady = 0;
    for (long i = 0; i < 10 * 60 * 60; ++i) {
        const float timerBefore = game.wallet.currentMoneyTimer;
        const double frameStart = bench::CpuSeconds();
        launch.Frame();
        const double frameCpu = bench::CpuSeconds() - frameStart;
        if (game.wallet.currentMoneyTimer > timerBefore) {
            ++ticks;
            tickCpu += frameCpu;
        } else {
            ++steady;
            steadyCpu += frameCpu;
        }
    }

    std::printf("board: %ld frames (%.2f h of play) on a full board of %zu elements\n", frames, hours,
                game.stackElements.size());
    std::printf("  CPU time            %.3f s (%.3f s of it in the kernel), save.json written %d times\n", cpu,
                system, writes);
    std::printf("  frames per CPU s    %.0f\n", static_cast<double>(frames) / cpu);
    std::printf("  faster than real    %.0fx (goal 10000x)\n", played / cpu);
    std::printf("  tick frames         %ld, %.1f allocations each\n", tickFrames,
                tickFrames ? static_cast<double>(tickAllocations) / static_cast<double>(tickFrames) : 0.0);
    std::printf("  steady frames       %ld, %.4f allocations each (worst %ld, %ld frames allocated)\n", steadyFrames,
                steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0,
                worstSteady, bad);
    std::printf("  a write every tick  %.0fx real time (the window's loop; frames timed one by one)\n",
                static_cast<double>(ticks + steady) * bench::kDt / (tickCpu + steadyCpu));
    std::printf("  CPU per tick frame  %.0f us (pays 20 incomes, starts their animations, saves the game)\n",
                ticks ? tickCpu / static_cast<double>(ticks) * 1e6 : 0.0);
    std::printf("  CPU per other frame %.2f us\n", steady ? steadyCpu / static_cast<double>(steady) * 1e6 : 0.0);
    return bad == 0 ? 0 : 1;
}

// What keeping the save costs while playing, headless, through the real launch (the MainMenu
// scene, the stores flushed at the end of every frame as the game's loops do). For each kind
// of play: the durable writes of save.json, the heap calls (operator new) and the CPU time it
// takes, per action:
//   - a merging drag (the finger down, 8 frames of moving, lifted, one more frame),
//   - a drag onto a free position,
//   - a watched gift of 12 elements landing one every 0.2 s,
//   - a purchase in the shop,
//   - an hour of a full board (money ticks only), and the same hour with a booster always
//     running (one started whenever the last one's cooldown ends).
// Each is run with the write at the end of every marked frame (what the driver writes for a
// client that steps one frame at a time: one write before each reply) and with the window's
// gap of a second between writes.
//   build/<dir>/bench/bench_save_play [hours]

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/RealTimeLoop.h"
#include "app/driver/Gestures.h"
#include "board/Board.h"
#include "board/Generation.h"
#include "board/QaCheats.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "save/SaveSchedule.h"
#include "progress/CollectionController.h"
#include "support/BoardLaunch.h"
#include "support/HeapCount.h"
#include "upgrades/BonusController.h"

namespace {

using mi::Board;

struct Cost {
    long writes = 0;
    long heap = 0;
    double cpu = 0;
    long frames = 0;
};

// A launch on a fresh folder past the tutorial, on the board scene and past its first
// tick, so every Start has run and the first write is behind.
class Game {
public:
    Game() {
        // No random event in the middle of a measurement.
        launch_.SilenceEvents();
        Frames(60);
    }
    Board& game() { return launch_.game(); }
    mi::BonusController& bonus() { return *mi::BonusController::Instance(); }
    void Frame() { launch_.Frame(); }
    void Frames(long n) { launch_.Frames(n); }
    // The cost of `action`, which runs frames through Stepper(). Under MI_BENCH_TRAP=1 its
    // first allocation stops the process (see HeapCount.h).
    Cost Measure(const std::function<void()>& action) {
        const int writes = mi::SaveStore::WriteCount();
        const long heap = bench::HeapAllocations();
        const double cpu = bench::CpuSeconds();
        const int frame = frameCount_;
        if (bench::TrapRequested()) bench::TrapAllocations(true);
        action();
        bench::TrapAllocations(false);
        return {mi::SaveStore::WriteCount() - writes, bench::HeapAllocations() - heap, bench::CpuSeconds() - cpu,
                frameCount_ - frame};
    }
    std::function<void()> Stepper() {
        return [this] {
            ++frameCount_;
            Frame();
        };
    }
    mi::Vec2 At(int pos) { return game().elementsPositions[static_cast<size_t>(pos)].WorldPosition().xy(); }
    void Clear() { launch_.ClearBoard(); }
    void Fill() { launch_.FillBoard(); }
    int frameCount_ = 0;

private:
    bench::BoardLaunch launch_;
};

void Print(const char* what, const Cost& c, long actions) {
    const double n = static_cast<double>(std::max(actions, 1L));
    std::printf("  %-44s %8.2f writes %9.1f heap calls %9.1f us CPU   (per action, %ld actions)\n", what,
                static_cast<double>(c.writes) / n, static_cast<double>(c.heap) / n, c.cpu / n * 1e6, actions);
}

void Drags(Game& g, bool merging) {
    constexpr int kDrags = 200;
    Cost total;
    for (int i = 0; i < kDrags; ++i) {
        g.Clear();
        mi::qa::PlaceElement(g.game(), 0, 3);
        mi::qa::PlaceElement(g.game(), 1, merging ? 3 : 4);
        g.Frames(2);
        const Cost c = g.Measure([&] {
            mi::gestures::Drag(g.Stepper(), g.At(0), merging ? g.At(1) : g.At(5));
            g.Stepper()();
        });
        total.writes += c.writes;
        total.heap += c.heap;
        total.cpu += c.cpu;
        // Past the merge's effects, and the new rank's window closed again.
        g.Frames(30);
        if (auto* collection = mi::CollectionController::Instance()) collection->CloseNewElementWindow();
    }
    Print(merging ? "merging drag (10 frames)" : "drag to a free position (10 frames)", total, kDrags);
}

void GiftDrops(Game& g) {
    constexpr int kDrops = 20;
    Cost total;
    for (int i = 0; i < kDrops; ++i) {
        g.Clear();
        const Cost c = g.Measure([&] {
            mi::Generation& generation = *mi::Generation::Instance();
            generation.countGenerate = 12;
            generation.SpecialGenerate1(0);
            while (generation.isSurpriseGenerate) g.Stepper()();
            g.Stepper()();
        });
        total.writes += c.writes;
        total.heap += c.heap;
        total.cpu += c.cpu;
        total.frames += c.frames;
    }
    Print("gift of 12 elements landing (~2.4 s)", total, kDrops);
}

void Purchases(Game& g) {
    constexpr int kBuys = 50;
    Cost total;
    g.game().wallet.moneyScores = mi::EndlessFloat::Raw(1, 30);
    for (int i = 0; i < kBuys; ++i) {
        const Cost c = g.Measure([&] {
            g.bonus().BonusReputation(mi::BonusController::kReputationUpgrade);
            g.Stepper()();
        });
        total.writes += c.writes;
        total.heap += c.heap;
        total.cpu += c.cpu;
        g.Frames(10);
    }
    Print("purchase (one frame)", total, kBuys);
}

void Hour(Game& g, double hours, bool booster) {
    g.Clear();
    g.Fill();
    g.Frames(600);
    const long frames = static_cast<long>(hours * 3600 * 60);
    const Cost c = g.Measure([&] {
        for (long i = 0; i < frames; ++i) {
            if (booster && !g.bonus().isActiveMoneyBonus) g.bonus().MoneyBonus();
            g.Stepper()();
        }
    });
    const double perHour = 1.0 / hours;
    std::printf("  %-44s %8.0f writes %9.0f heap calls %9.3f s CPU   (per hour of play; %.0fx real time)\n",
                booster ? "hour of a full board, a booster always on" : "hour of a full board", c.writes * perHour,
                static_cast<double>(c.heap) * perHour, c.cpu * perHour, 3600.0 / (c.cpu * perHour));
}

}  // namespace

int main(int argc, char** argv) {
    mi::Log::SetQuiet(true);
    const double hours = argc > 1 ? std::max(0.01, std::atof(argv[1])) : 0.25;
    for (const double gap : {0.0, mi::kSaveGapSeconds}) {
        mi::SaveSchedule::SetMinimumGap(gap);
        std::printf("save: %s\n", gap > 0 ? "a second between writes (the window's loop)"
                                          : "a write at the end of every marked frame (the driver stepped a frame at a time)");
        Game g;
        Drags(g, true);
        Drags(g, false);
        GiftDrops(g);
        Purchases(g);
        Hour(g, hours, false);
        Hour(g, hours, true);
    }
    return 0;
}

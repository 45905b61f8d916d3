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
// Each is run with the write at the end of every marked frame (the driver's loop) and with
// the window's gap of a second between writes.
//   build/<dir>/bench/bench_save_play [hours]

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/Application.h"
#include "app/RealTimeLoop.h"
#include "app/driver/Gestures.h"
#include "board/ElementController.h"
#include "board/GameController.h"
#include "board/QaCheats.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/store/SaveStore.h"
#include "save/SaveSchedule.h"
#include "progress/CollectionController.h"
#include "support/HeapCount.h"
#include "upgrades/BonusController.h"

namespace {

using mi::GameController;

constexpr double kDt = 1.0 / 60.0;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Cost {
    long writes = 0;
    long heap = 0;
    double cpu = 0;
    long frames = 0;
};

// A launch on a fresh folder past the tutorial, stepped into the board scene and past its
// first tick, so every Start has run and the first write is behind.
class Game {
public:
    Game() {
        std::string pattern = (std::filesystem::temp_directory_path() / "merge-idle-bench-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::exit(2);
        folder_ = pattern;
        std::ofstream(folder_ / "save.json") << R"({"isTutorial": false, "isNotFirstBossFight": true})";
        app_ = std::make_unique<mi::Application>(mi::LaunchSettings{folder_, 7u, true});
        app_->Launch();
        for (int i = 0; i < 600 && (GameController::Instance() == nullptr || !GameController::Instance()->HasStarted());
             ++i) {
            app_->Frame(kDt);
        }
        if (GameController::Instance() == nullptr) {
            std::fprintf(stderr, "the board scene never came\n");
            std::exit(2);
        }
        // No random event in the middle of a measurement.
        for (float* p : {&game().happyTimeProbability, &game().piggyProbability, &game().bossProbability}) *p = -1;
        for (float& p : game().surpriceProbability) p = -1;
        Frames(60);
    }
    ~Game() {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    GameController& game() { return *GameController::Instance(); }
    mi::BonusController& bonus() { return *mi::BonusController::Instance(); }
    void Frame() { app_->Frame(kDt); }
    void Frames(long n) {
        for (long i = 0; i < n; ++i) Frame();
    }
    // The cost of `action`, which runs frames through Frame().
    Cost Measure(const std::function<void()>& action) {
        const int writes = mi::SaveStore::WriteCount();
        const long heap = bench::HeapAllocations();
        const double cpu = CpuSeconds();
        const int frame = frameCount_;
        action();
        return {mi::SaveStore::WriteCount() - writes, bench::HeapAllocations() - heap, CpuSeconds() - cpu,
                frameCount_ - frame};
    }
    std::function<void()> Stepper() {
        return [this] {
            ++frameCount_;
            Frame();
        };
    }
    mi::Vec2 At(int pos) { return game().elementsPositions[static_cast<size_t>(pos)].WorldPosition().xy(); }
    void Clear() {
        for (size_t p = 0; p < game().elementsPositions.size(); ++p) {
            if (GameObject* obj = game().elementsPositions[p].instanceObject.Get()) {
                if (auto* e = obj->GetComponent<mi::ElementController>()) game().RemoveFromStack(e);
                mi::Destroy(obj);
            }
            game().elementsPositions[p].isLock = false;
            game().elementsPositions[p].typeElement = mi::kNoElement;
            game().elementsPositions[p].instanceObject = nullptr;
        }
        Frames(2);
    }
    int frameCount_ = 0;

private:
    using GameObject = mi::GameObject;
    std::filesystem::path folder_;
    std::unique_ptr<mi::Application> app_;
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
            g.game().countGenerate = 12;
            g.game().SpecialGenerate1(0);
            while (g.game().isSurpriseGenerate) g.Stepper()();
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
    GameController::moneyScores = mi::EndlessFloat::Raw(1, 30);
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
    for (int pos = 0; pos < static_cast<int>(g.game().elementsPositions.size()); ++pos) {
        mi::qa::PlaceElement(g.game(), pos, pos % 12);
    }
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
                                          : "a write at the end of every marked frame (the driver's loop)");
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

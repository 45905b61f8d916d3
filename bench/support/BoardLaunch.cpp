/*
 * Boots the application on a temporary data folder holding a prepared save, then steps it until
 * the board singleton exists and has started. The board helpers look that singleton up on each
 * call and change its positions directly, so they need a launch that is still alive. The CPU
 * clocks at the end are independent of it; a cost is the difference between two readings.
 */
#include "support/BoardLaunch.h"

#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <fstream>

#include "board/ElementController.h"
#include "board/Board.h"
#include "board/QaCheats.h"
#include "events/EventSchedule.h"
#include "platform/engine/Runtime.h"

namespace bench {

BoardLaunch::BoardLaunch(const std::string& save, unsigned seed) {
    std::string pattern = (std::filesystem::temp_directory_path() / "merge-idle-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::exit(2);
    folder_ = pattern;
    // The unnamed stream closes at the end of this statement, so the save is written out before
    // the launch.
    std::ofstream(folder_ / "save.json") << save;
    app_ = std::make_unique<mi::Application>(mi::LaunchSettings{folder_, seed, true});
    app_->Launch();
    // The launch opens on the logo while the element table loads; the board comes after.
    for (int i = 0; i < 600 && (mi::Board::Instance() == nullptr || !game().HasStarted()); ++i) Frame();
    // The loop also ends after 600 frames, 10 s of game time, so success is tested again.
    if (mi::Board::Instance() == nullptr || !game().HasStarted()) {
        std::fprintf(stderr, "the board scene never started\n");
        std::exit(2);
    }
}

BoardLaunch::~BoardLaunch() {
    // The application goes first, while its folder still exists.
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

mi::Board& BoardLaunch::game() { return *mi::Board::Instance(); }

void BoardLaunch::ClearBoard() {
    mi::Board& g = game();
    for (auto& pos : g.elementsPositions) {
        if (mi::GameObject* obj = pos.instanceObject.Get()) {
            if (auto* e = obj->GetComponent<mi::ElementController>()) g.RemoveFromStack(e);
            mi::Destroy(obj);
        }
        pos.isLock = false;
        pos.typeElement = mi::kNoElement;
        pos.instanceObject = nullptr;
    }
    Frames(2);
}

void BoardLaunch::FillBoard() {
    mi::Board& g = game();
    // Ranks repeat after 12 positions: position 13 gets rank 1.
    for (int pos = 0; pos < static_cast<int>(g.elementsPositions.size()); ++pos) mi::qa::PlaceElement(g, pos, pos % 12);
}

void BoardLaunch::SilenceEvents() {
    mi::EventSchedule* g = mi::EventSchedule::Instance();
    if (g == nullptr) return;
    for (float* p : {&g->happyTimeProbability, &g->piggyProbability, &g->bossProbability}) *p = -1;
    for (float& p : g->surpriceProbability) p = -1;
}

double CpuSeconds() {
    timespec t{};
    // Sums all threads, so it can outrun real time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double SystemCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_stime.tv_sec) + static_cast<double>(u.ru_stime.tv_usec) * 1e-6;
}

}  // namespace bench

// What the game in a window keeps in memory, by part: the process's resident memory and its
// heap, the art's pixels, the texts' pixels and the copies of pictures drawn at another size,
// in a 720 x 1280 window of SDL's dummy video driver (see support/WindowGame.h) on a full
// board, after start and after MINUTES of play run as fast as the frames go (default 10: the
// copies and texts a long session gathers). The whole game's figure under a real X server is
// bench/memory.sh's; this one names who holds what.
//   build/<dir>/bench/bench_window_memory [MINUTES]

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/sdl/ArtLibrary.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SoftwareBlitter.h"
#include "support/WindowGame.h"

namespace {

double Mb(double bytes) { return bytes / (1024.0 * 1024.0); }

// A field of /proc/self/status in MB.
double Status(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    }
    return 0;
}

void Report(const char* when, bench::WindowGame& game) {
    mi::sdl::SdlPresenter& w = game.window();
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%s\n", when);
    std::printf("  resident %.1f MB (anonymous %.1f, files %.1f, shared %.1f); heap in use %.1f MB\n", Status("VmRSS"),
                Status("RssAnon"), Status("RssFile"), Status("RssShmem"), Mb(static_cast<double>(heap.uordblks)));
    std::printf("  art %.1f MB; texts %.1f MB in %zu; copies at other sizes %.1f MB in %zu\n",
                Mb(static_cast<double>(w.art().bytes())), Mb(static_cast<double>(w.drawer().textBytes())),
                w.drawer().textTextures(), Mb(w.blitter() ? static_cast<double>(w.blitter()->preparedBytes()) : 0.0),
                w.blitter() ? w.blitter()->preparedCopies() : 0);
}

}  // namespace

int main(int argc, char** argv) {
    const long minutes = argc > 1 ? std::max(0L, std::atol(argv[1])) : 10;
    bench::WindowGame game({.width = 720, .height = 1280, .elements = 20});
    if (!game.ok()) {
        std::fprintf(stderr, "bench_window_memory: %s\n", game.problem());
        return 2;
    }
    Report("after start (720x1280, a full board of 20)", game);
    for (long i = 0; i < minutes * 60 * 60; ++i) game.Frame();
    char when[64];
    std::snprintf(when, sizeof when, "after %ld min of play", minutes);
    Report(when, game);
    return 0;
}

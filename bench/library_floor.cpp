// The resident memory the shared libraries cost before the game does anything: opens the
// libraries named on the command line (bench/headless_memory.sh gives it the game's own
// list, from its dynamic section), in that order and with lazy binding as the game's loader
// does, each with everything it needs in turn, then reads its own /proc/self/status. What the
// headless game uses beyond this figure is its own; this figure no game code can lower, short
// of loading fewer libraries.
//   build/<dir>/bench/bench_library_floor LIBRARY...

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (dlopen(argv[i], RTLD_LAZY | RTLD_GLOBAL) == nullptr) {
            std::fprintf(stderr, "bench_library_floor: %s\n", dlerror());
            return 1;
        }
    }
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 1;
    char line[256];
    double rss = 0, anon = 0, file = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        double kb = 0;
        if (std::sscanf(line, "VmRSS: %lf", &kb) == 1) rss = kb;
        if (std::sscanf(line, "RssAnon: %lf", &kb) == 1) anon = kb;
        if (std::sscanf(line, "RssFile: %lf", &kb) == 1) file = kb;
    }
    std::fclose(status);
    std::printf("the game's %d shared libraries alone, before any game code: %.1f MB resident (file %.1f, anon %.1f)\n",
                argc - 1, rss / 1024, file / 1024, anon / 1024);
    return 0;
}

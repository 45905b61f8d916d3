#pragma once
// What one run of merge-idle was asked to do, read from its command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/SimulateOptions.h"

namespace mi {

struct LaunchOptions {
    std::string dataDir;             // empty: the per-user pref path
    bool headless = false;           // no window, no audio device
    bool drive = false;              // the automation protocol on stdin/stdout
    std::optional<uint32_t> seed;    // a fixed random seed makes a run repeatable
    bool reset = false;              // move the current save aside before starting
    std::optional<int> frames;       // stop the real-time loop after this many frames
    std::string screenshot;          // draw the frames offscreen and write the last as this PNG
    std::string ads;                 // demo, none or scripted; empty: scripted under --drive, else demo
    std::string config;              // a JSON file laid over settings.json and main_scene.json
    std::string configUrl;           // empty: the element table's address from the settings
    std::string timeUrl;             // empty: the time service's address from the settings
    std::string lang;                // open in this language code ("RU") over the player's choice
    bool logDebug = false;           // also write the debug lines to the log
    // A balance simulation instead of a game to play: headless, scripted advertisements,
    // a fresh game on its own folder (a temporary one without --data-dir).
    std::optional<SimulateOptions> simulate;
};

// The advertising provider a run uses: the one asked for, or the default for how it runs.
std::string AdProviderName(const LaunchOptions& options);

// Either options to run with, or the exit code of a run that is already over: 0 after --help
// or --version (written to stdout), 64 after a refused flag (CLI11's message on stderr).
struct ParsedLaunch {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
};

// `offeredLanguages` are the codes --lang takes and --help lists; empty: any code the game
// has a member for (the assets that would say are missing, and the launch ends on that).
ParsedLaunch ParseLaunchOptions(int argc, const char* const* argv, const std::vector<std::string>& offeredLanguages);

}  // namespace mi

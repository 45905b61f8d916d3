#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <limits>
#include <vector>

#include "data/localization/Languages.h"

#include "app/ExitCodes.h"
#include "app/GameIdentity.h"
#include "app/config/GameSettings.h"

namespace mi {

namespace {

// CLI11's own range checks name the largest double as the top ("Value -5 not in range 0.000000
// to 1797693...") or say only "Could not convert": a flag taking a whole number says its range
// in words. `what` reads "a seed", "a frame count".
CLI::Validator WholeNumberUpTo(const std::string& what, uint64_t largest) {
    return CLI::Validator(
        [what, largest](std::string& text) {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (text.empty() || error != std::errc() || stop != end || value > largest) {
                return text + " is no " + what.substr(what.find(' ') + 1) + ": " + what +
                       " is a whole number from 0 to " + std::to_string(largest);
            }
            return std::string();
        },
        "0.." + std::to_string(largest));
}

// Hours of a simulation: some play at all, and not weeks of it.
CLI::Validator HoursWithin(double least, bool leastIncluded, const char* what) {
    return CLI::Validator(
        [least, leastIncluded, what](std::string& text) {
            double value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            const bool low = leastIncluded ? value < least : value <= least;
            if (text.empty() || error != std::errc() || stop != end || !(value == value) || low ||
                value > kMostSimulatedHours) {
                return text + " is no " + what + ": expected " + (leastIncluded ? "0" : "more than 0") +
                       " up to " + std::to_string(static_cast<int>(kMostSimulatedHours)) + " hours";
            }
            return std::string();
        },
        "HOURS");
}

}  // namespace

ParsedLaunch ParseLaunchOptions(int argc, const char* const* argv, const std::vector<std::string>& offeredLanguages) {
    LaunchOptions o;
    const std::string name(identity::kName);
    CLI::App cli{name + ": an idle merge game played in portrait on a 2D board", name};
    cli.set_version_flag("--version", name + " " + std::string(identity::Version()), "Print the version and end");
    // One line per flag; --help lists them in this order.
    // An empty name (a script whose variable was unset) must not quietly fall back to the
    // player's own save.
    cli.add_option("--data-dir", o.dataDir, "Folder for the save, the preferences, log.txt and the cache (default: the per-user pref path)")
        ->check([](const std::string& dir) { return dir.empty() ? std::string("the data folder must not be empty") : std::string(); });
    cli.add_flag("--headless", o.headless, "No window and no audio device");
    cli.add_flag("--drive", o.drive, "Read automation commands from stdin, one JSON object a line; reply on stdout");
    cli.add_option("--seed", o.seed, "Seed of the game's random source, for repeatable runs")
        ->check(WholeNumberUpTo("a seed", std::numeric_limits<uint32_t>::max()));
    cli.add_flag("--reset", o.reset, "Move the current save.json and prefs.json aside (kept, renamed) and start a new game");
    cli.add_option("--frames", o.frames, "Stop after this many frames (real-time loop)")
        ->check(WholeNumberUpTo("a frame count", std::numeric_limits<int>::max()));
    cli.add_option("--screenshot", o.screenshot,
                   "Run --frames frames (default 60) of 1/60 s as fast as possible, drawn offscreen at 1080x1920 with "
                   "the software renderer (no display needed), and write the last one to this PNG file");
    cli.add_option("--ads", o.ads,
                   "Advertising provider: demo (a stand-in a player can watch; the default), none (never ready) or "
                   "scripted (the driver's ads command decides; the default under --drive)")
        ->check(CLI::IsMember({"demo", "none", "scripted"}));
    cli.add_option("--config", o.config,
                   "JSON file whose \"settings\" and \"main_scene\" sections are laid over "
                   "assets/config/settings.json and main_scene.json")
        ->check(CLI::ExistingFile);
    const CLI::Validator httpUrl(
        [](std::string& url) { return IsHttpUrl(url) ? std::string() : "expected an http:// or https:// address"; },
        "URL");
    cli.add_option("--config-url", o.configUrl, "Address of the element table (Data.xml), over the settings")
        ->check(httpUrl);
    cli.add_option("--time-url", o.timeUrl, "Address of the time service (Unix seconds as text), over the settings")
        ->check(httpUrl);
    std::vector<std::string> codes = offeredLanguages;
    if (codes.empty()) {
        for (Languages l : AllLanguages()) codes.push_back(LanguageName(l));
    }
    cli.add_option("--lang", o.lang,
                   "Open in this language (a code such as EN or RU) instead of the one picked last; the game must "
                   "offer it")
        ->check(CLI::IsMember(codes));
    cli.add_flag("--log-debug", o.logDebug,
                 "Also write debug lines to the log (each cut of a fight, each gift opened, ...)");

    // The balance simulator: a fresh game played headless by a strategy, one CSV row a minute.
    SimulateOptions sim;
    bool simulate = false;
    CLI::Option* simulateFlag = cli.add_flag(
        "--simulate", simulate,
        "Play a fresh game headless for --hours as --strategy plays, and write one CSV row a simulated minute "
        "to --out (the save goes to a temporary folder unless --data-dir names one)");
    std::vector<std::string> strategies(kStrategyNames.begin(), kStrategyNames.end());
    cli.add_option("--hours", sim.hours, "Simulated hours of play (default 3)")
        ->check(HoursWithin(0, false, "length of play"))
        ->needs(simulateFlag);
    cli.add_option("--strategy", sim.strategy,
                   "How the simulated player plays: idle (only the tutorial), casual (a look every 30 s) or active "
                   "(default casual)")
        ->check(CLI::IsMember(strategies))
        ->needs(simulateFlag);
    cli.add_option("--out", sim.out, "The CSV file a simulation writes")->needs(simulateFlag);
    cli.add_option("--away-hours", sim.awayHours,
                   "After the simulated play, hours away and back, to see what the absence pays (default 8; 0: not)")
        ->check(HoursWithin(0, true, "time away"))
        ->needs(simulateFlag);
    for (const char* other : {"--drive", "--screenshot", "--frames", "--ads"}) simulateFlag->excludes(other);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version are ParseErrors too; CLI11 sends them to stdout and real errors
        // to stderr. A refusal ends with the usage-error code whatever CLI11's own number.
        const int code = cli.exit(e, std::cout, std::cerr);
        return {std::nullopt, code == 0 ? exitcode::kOk : exitcode::kUsage};
    }
    if (simulate) {
        if (sim.out.empty()) {
            std::cerr << "--simulate needs --out FILE: where the minute-by-minute record goes\n";
            return {std::nullopt, exitcode::kUsage};
        }
        o.headless = true;
        o.simulate = sim;
    }
    return {o, 0};
}

std::string AdProviderName(const LaunchOptions& options) {
    if (!options.ads.empty()) return options.ads;
    // Every advertisement the simulated player watches is watched to the end, at once.
    if (options.simulate) return "scripted";
    // A driven run must not wait on a countdown nobody watches.
    return options.drive ? "scripted" : "demo";
}

}  // namespace mi

#include "app/launch/Launcher.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include <cstdlib>
#include <iostream>

#include "app/Application.h"
#include "app/AssetFolder.h"
#include "app/DataFolder.h"
#include "app/DemoAdTextsFromDictionary.h"
#include "app/ExitCodes.h"
#include "app/GameIdentity.h"
#include "app/LaunchOptions.h"
#include "app/RealTimeLoop.h"
#include "app/ScreenshotRun.h"
#include "app/config/ConfigFile.h"
#include "app/config/GameSettings.h"
#include "app/StopSignals.h"
#include "app/driver/Driver.h"
#include "app/simulate/ScratchFolder.h"
#include "app/simulate/Simulation.h"
#include "app/scene/MainSceneConfig.h"
#include "app/scene/MainSceneParts.h"
#include "numbers/NumberText.h"
#include "platform/ads/AdService.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace mi {
namespace {

// The --config file, then the address flags, which win over it.
void LayConfigOverrides(const LaunchOptions& options) {
    if (!options.config.empty()) ApplyConfigFile(options.config);
    nlohmann::json settings = GameSettingsOverrides();
    if (!options.configUrl.empty()) settings["configUrl"] = options.configUrl;
    if (!options.timeUrl.empty()) settings["timeUrl"] = options.timeUrl;
    SetGameSettingsOverrides(std::move(settings));
}

// A player who started the game from a menu sees no log: a window says why it ends.
void ShowStartError(const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(identity::kName).c_str(), message.c_str(),
                                 nullptr) != 0) {
        Log::ErrorF("the message cannot be shown in a window: ", SDL_GetError());
    }
}

// A descriptor 0, 1 or 2 that the parent left closed would be handed to the next file opened,
// and the log (or the driver's replies) would land in it; /dev/null takes the place first.
void MakeStandardDescriptorsSafe() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

}  // namespace

int RunMergeIdle(int argc, const char* const* argv) {
    const auto startedAt = std::chrono::steady_clock::now();
    MakeStandardDescriptorsSafe();
    // Found before the flags are read: --help lists the languages the assets offer. Said in
    // the log once there is one.
    const AssetLookup assets = FindAssetFolder(ThisProcessAssetSearch());
    if (!assets.folder.empty()) Resources::SetRoot(assets.folder);
    const ParsedLaunch parsed =
        ParseLaunchOptions(argc, argv, assets.folder.empty() ? std::vector<std::string>{} : OfferedLanguages());
    if (!parsed.options) return parsed.exitCode;
    const LaunchOptions& options = *parsed.options;
    const bool window = !options.headless && !options.drive && options.screenshot.empty();

    // Before anything else can print: under the driver, stdout carries replies only.
    int protocol = -1;
    if (options.drive) {
        protocol = driver::TakeOverStdout();
        if (protocol < 0) {
            Log::Error("cannot set up stdout for the driver");
            return exitcode::kFailed;
        }
    }

    // A simulation never plays on the player's own save: without --data-dir it has a
    // temporary folder of its own, gone when it ends.
    const bool needsScratch = options.simulate && options.dataDir.empty();
    const std::optional<simulate::ScratchFolder> scratch =
        needsScratch ? simulate::ScratchFolder::Make() : std::nullopt;
    if (needsScratch && !scratch) return exitcode::kFailed;
    const std::string dataDir = scratch ? scratch->path().string() : options.dataDir;
    const std::filesystem::path dataFolder = PrepareDataFolder(dataDir);
    if (dataFolder.empty()) return exitcode::kFailed;
    // Before the log file too: the running game owns it.
    const DataFolderLock lock = DataFolderLock::Take(dataFolder);
    if (lock.busy()) {
        if (window) ShowStartError("merge-idle is already running on this save. Close the other window first.");
        return exitcode::kFolderBusy;
    }
    Log::SetFile((dataFolder / "log.txt").string());
    Log::SetDebug(options.logDebug);
    Log::InfoF(identity::kName, " ", identity::Version(), " starting");
    // Only now: while another game held the folder, its writes were under way.
    RemoveStaleTemporaries(dataFolder);
    if (assets.folder.empty()) {
        // Played without them, the game would open on an empty board and end as if all were well.
        Log::ErrorF("the game's files are missing: ", assets.error);
        if (window) ShowStartError("merge-idle cannot find its files: " + assets.error + ". Reinstall the game.");
        return exitcode::kNoAssets;
    }
    Log::InfoF("assets from ", assets.how, ": ", assets.folder.string());
    RemoveArtKeptInDataFolder(dataFolder);
    // The cache goes with the data folder (DIR/cache, or the per-user cache beside the per-user
    // data), so the folder's lock covers it too.
    const std::filesystem::path cacheFolder =
        PrepareCacheFolder(dataDir, [](const char* name) { return std::getenv(name); });
    LayConfigOverrides(options);
    // Amounts read the way the player's language writes numbers ("1,5 K" in German); files,
    // logs and the driver's JSON keep ".".
    text::UseLocaleFromEnvironment();
    Log::InfoF("amounts use the decimal separator \"", text::DecimalPoint(), "\"");

    // A reset that could not move the old save would quietly play on with it. A simulation
    // starts from a fresh game too.
    if ((options.reset || options.simulate) && !MoveSaveAside(dataFolder)) return exitcode::kFailed;

    // Installed before the launch, so a stop that arrives while the scene builds still
    // ends the game through a proper quit.
    InstallStopSignals();
    // Under the driver and the simulator the device clock moves only when told, like the frames.
    if (options.drive || options.simulate) DeviceClock::Freeze();

    // The provider outlives every launch of this process, as an ad network's SDK would.
    // The start-up scene initialises it with the game's identifier.
    AdService::SetProvider(AdService::MakeProvider(AdProviderName(options)));
    // Its stand-in speaks the player's language.
    SetDemoAdTexts(DemoAdTextsFromDictionary);

    // Every launch of this process opens in it, the driver's restarts too.
    SetLaunchLanguage(options.lang);
    const bool screenshot = !options.screenshot.empty();
    Application app({dataFolder, options.seed, options.headless, screenshot, cacheFolder});
    app.Launch();
    if (options.drive) return driver::RunDriver(app, std::cin, protocol);
    if (options.simulate) return simulate::RunSimulation(app, *options.simulate);
    if (screenshot) return RunScreenshot(app, options.frames.value_or(60), options.screenshot);
    // The window did not open (already logged): nothing to play in.
    if (!options.headless && app.WantsQuit()) {
        app.Quit();
        return exitcode::kFailed;
    }
    return RunRealTimeLoop(app, options.frames, startedAt);
}

}  // namespace mi

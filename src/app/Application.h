#pragma once
// One launch of the game after another on the same data folder: the runtime with its
// scenes, the stores opened on the data folder, the random source seeded. Quitting as a
// player would flushes the stores; a crash throws away whatever was not yet written. The
// frame loops (real time, or fixed steps for the driver) call Frame.

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>

namespace mi {

class HttpClient;
class PhysicsWorld2D;
class Presenter;
class Runtime;
class SdlAudio;
class TweenSystem;

struct LaunchSettings {
    std::filesystem::path dataFolder;
    // Every launch seeds the random source with this; without one, each draws a fresh seed.
    std::optional<uint32_t> seed;
    bool headless = true;
    // Drawn offscreen (no display needed) so the last frame can be written as a PNG.
    bool offscreen = false;
    // Where the drawn art is kept between launches; empty: drawn at every launch.
    std::filesystem::path cacheFolder = {};
};

class Application {
public:
    explicit Application(LaunchSettings settings);
    // Quits a launch that is still running, as a player would.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the stores, seeds the random source, builds the runtime and loads the first
    // scene. A launch still running is quit first.
    void Launch();
    // The player leaves: the runtime is torn down, then the stores are flushed and closed,
    // so whatever the teardown saved is kept too. False (logged) when that last write
    // failed: the process should say so with its exit code.
    bool Quit();
    // Whether the latest quit wrote everything it had to.
    bool LastQuitSaved() const { return lastQuitSaved_; }
    // The process dies: the runtime is torn down and every change not yet written is
    // forgotten.
    void Crash();
    bool IsRunning() const { return runtime_ != nullptr; }

    // One frame that took realSeconds: window events in, the frame, at most one write per
    // store, the scene shown.
    void Frame(double realSeconds);
    // What the game changed since the last write, in frames that leave their marks to the
    // driver (SaveSchedule::SetFrameEndWrites) or outside a frame (a press, a QA cheat), is
    // written as the end of a frame writes it, so a crash after the command's reply loses
    // nothing it acknowledged.
    void SaveChangesBetweenFrames();
    // The player closed the window.
    bool WantsQuit() const;
    // The window gained or lost focus. Losing it flushes the stores: a phone may kill a
    // game in the background without another word.
    void SetFocus(bool hasFocus);

    Runtime& runtime() { return *runtime_; }
    Presenter& presenter() { return *presenter_; }
    const LaunchSettings& settings() const { return settings_; }
    uint32_t seed() const { return seed_; }
    // Launches of this object (the data folder counts all of them, over the runs, in prefs).
    int launches() const { return launches_; }

private:
    std::unique_ptr<Presenter> MakePresenter();
    void TearDown();

    LaunchSettings settings_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<TweenSystem> tweens_;      // made after the runtime, ended before it
    std::unique_ptr<PhysicsWorld2D> physics_;  // likewise
    std::unique_ptr<HttpClient> http_;         // likewise
    // The audio device lives as long as the process; relaunches reuse it. None when silent.
    std::unique_ptr<SdlAudio> audio_;
    bool audioTried_ = false;
    // Opening the audio device can take a tenth of a second; it happens beside the window,
    // the art and the logo, and the board scene's build waits for it (AwaitAudio).
    std::future<std::unique_ptr<SdlAudio>> audioOpening_;
    void AwaitAudio();
    std::unique_ptr<Presenter> presenter_;
    uint32_t seed_ = 0;
    int launches_ = 0;
    bool lastQuitSaved_ = true;
};

}  // namespace mi

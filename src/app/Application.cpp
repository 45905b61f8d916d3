#include "app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <future>
#include <random>
#include <string>

#include "app/GameIdentity.h"
#include "app/Scenes.h"
#include "app/config/GameSettings.h"
#include "data/GameData.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/headless/HeadlessPresenter.h"
#include "platform/net/HttpClient.h"
#include "platform/notify/LocalNotifier.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/sdl/audio/SdlAudio.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/store/Preferences.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/TweenSystem.h"
#include "save/SaveKeys.h"
#include "save/SaveSchedule.h"

namespace mi {

std::unique_ptr<Presenter> Application::MakePresenter() {
    if (settings_.headless && !settings_.offscreen) return std::make_unique<HeadlessPresenter>();
    sdl::SdlPresenterOptions o;
    o.artCacheFolder = settings_.cacheFolder.string();
    o.title = identity::kWindowTitle;
    o.iconArt = identity::kWindowIconArt;
    if (settings_.offscreen) {
        o.offscreen = true;
        o.width = 1080;
        o.height = 1920;
    } else {
        // Losing the window's focus is where a phone may stop the game: save then.
        o.onFocus = [this](Runtime&, bool hasFocus) { SetFocus(hasFocus); };
    }
    auto window = std::make_unique<sdl::SdlPresenter>(o);
    if (window->ok()) return window;
    Log::Error("no window could be opened; run with --headless to play without one");
    auto none = std::make_unique<HeadlessPresenter>();
    none->RequestQuit();
    return none;
}

Application::Application(LaunchSettings settings) : settings_(std::move(settings)) {}

Application::~Application() {
    AwaitAudio();
    if (IsRunning()) Quit();
}

void Application::Launch() {
    if (IsRunning()) Quit();
    ++launches_;
    seed_ = settings_.seed ? *settings_.seed : std::random_device{}();

    // The stores open before any scene is built: builders and Awake already load keys.
    const std::string folder = settings_.dataFolder.string();
    SaveStore::Open(folder);
    Preferences::Open(folder);
    // Counted on the data folder, so each log line names a launch of its own over the runs.
    const int launch = std::max(0, Preferences::GetInt(keys::kLaunches, 0)) + 1;
    Preferences::SetInt(keys::kLaunches, launch);
    Log::InfoF("launch ", launch, ": data folder ", folder, ", random seed ", seed_);
    PersistentData::SetPath(folder);
    // A launch is a new run of the game: the element table is loaded afresh.
    GameData::elements.clear();
    // Each launch is one analytics session.
    Analytics::Open(folder, LoadGameSettings().analyticsSink);
    // Shown on the desktop only when there is one to show them on.
    LocalNotifier::Open(folder, !settings_.headless && !settings_.offscreen, std::string(identity::kName));
    Random::InitState(seed_);

    // Sound must be there before the board scene's sound sources are made; the logo before it
    // plays none. The device opens on a worker meanwhile (on some machines that takes a
    // tenth of a second), while the window opens, the art is made and the logo shows; the
    // board scene's build waits for it. SDL's core is started first, so the two threads only
    // ever start their own subsystem.
    if (!audioTried_) {
        audioTried_ = true;
        if (settings_.headless || settings_.offscreen) {
            audio_ = SdlAudio::Open(true);
        } else {
            SDL_Init(0);
            audioOpening_ = std::async(std::launch::async, [] {
                std::unique_ptr<SdlAudio> audio = SdlAudio::Open(false);
                // SDL keeps an error text per thread; this thread's goes with it.
                SDL_TLSCleanup();
                return audio;
            });
        }
    }

    runtime_ = std::make_unique<Runtime>();
    tweens_ = std::make_unique<TweenSystem>(*runtime_);
    physics_ = std::make_unique<PhysicsWorld2D>(*runtime_);
    http_ = std::make_unique<HttpClient>(*runtime_, identity::UserAgent());
    presenter_ = MakePresenter();
    RegisterScenes(*runtime_);
    runtime_->RegisterScene(std::string(kMainMenuScene), [this](Runtime& rt) {
        AwaitAudio();
        BuildMainMenuScene(rt);
    });
    runtime_->LoadScene(std::string(kFirstScene));
}

bool Application::Quit() {
    if (!IsRunning()) return lastQuitSaved_;
    Log::Info("quit");
    TearDown();
    const bool saved = SaveStore::Close();
    const bool prefsSaved = Preferences::Close();
    Analytics::Close();
    LocalNotifier::Close();
    lastQuitSaved_ = saved && prefsSaved;
    if (!lastQuitSaved_) Log::Error("quit: the last save could not be written; the progress since the previous one is lost");
    return lastQuitSaved_;
}

void Application::Crash() {
    if (!IsRunning()) return;
    Log::Info("crash: ending without saving");
    // The teardown's hooks may still change keys in memory; they are forgotten with the rest.
    TearDown();
    SaveStore::Abandon();
    Preferences::Abandon();
    // What was reported is on disk already, as it would be on a server.
    Analytics::Close();
    LocalNotifier::Close();
}

void Application::TearDown() {
    // The tweens go first: they hold handles into the runtime's scene. Killing a tween once
    // the system is gone is a quiet no-op, so teardown hooks that do it stay safe.
    tweens_.reset();
    physics_.reset();
    // Requests still running end as cancelled; the routines waiting for them go next.
    http_.reset();
    runtime_.reset();
    presenter_.reset();
}

void Application::AwaitAudio() {
    if (audioOpening_.valid()) audio_ = audioOpening_.get();
}

void Application::Frame(double realSeconds) {
    presenter_->PollEvents(*runtime_);
    runtime_->Frame(realSeconds);
    SaveStore::FlushIfDirty();
    Preferences::FlushIfDirty();
    LocalNotifier::Update();
    presenter_->Present(*runtime_);
}

void Application::SaveChangesBetweenFrames() {
    if (!IsRunning()) return;
    // A loop that spaces its writes out (the balance simulator's, minutes apart) leaves the
    // marks to the first frame end past its gap; a write at every reply would undo the gap.
    if (SaveSchedule::MinimumGap() > 0) return;
    if (SaveSchedule::AnyDirty()) SaveSchedule::WriteMarked();
    SaveStore::FlushIfDirty();
    Preferences::FlushIfDirty();
}

bool Application::WantsQuit() const { return presenter_ && presenter_->WantsQuit(); }

void Application::SetFocus(bool hasFocus) {
    runtime_->SendApplicationFocus(hasFocus);
    if (!hasFocus) {
        SaveStore::Flush();
        Preferences::Flush();
    }
}

}  // namespace mi

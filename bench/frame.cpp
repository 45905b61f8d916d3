// The cost of one frame of the game loop as the player runs it (window events, the runtime's
// frame, the stores' end-of-frame check, drawing into the window), with 1000 idle components
// and with 1000 objects each moved by a running tween and drawn, and a check that a steady
// frame allocates nothing on the heap.
// The window is one of SDL's dummy video driver (no display needed), drawn through the
// window's own path: the scene walk, the damage search and the software blitter into the
// window's surface.
//   build/<dir>/bench/bench_frame            allocation check, then the timings
// Exits non-zero when a steady frame allocated.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Application.h"
#include "support/HeapCount.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/ArtLibrary.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/tween/Tweener.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kComponents = 1000;

// A behaviour with an Update that does almost nothing, as most of the scene's do most frames.
class Idle : public mi::Component {
public:
    void Update() override { elapsed += mi::Time::deltaTime; }
    float elapsed = 0;
};

enum class Load { IdleComponents, Tweens };

// A launched game on a scratch data folder with `count` idle components, or `count` objects
// each moved by an endless tween, in an otherwise empty scene: the game's own scene would add
// its cost to every figure (the board benchmark measures that one).
class Game {
public:
    Game(Load load, int count) {
        std::string pattern = (std::filesystem::temp_directory_path() / "merge-idle-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        // A window, drawn as the player's is; a caller's own choice of drivers stays.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        app_ = std::make_unique<mi::Application>(mi::LaunchSettings{folder_, 1u, /*headless=*/false});
        app_->Launch();
        // A first launch draws its art on a thread beside the first frames, whose heap calls
        // the count would take for the frames': it is all drawn first.
        if (auto* window = dynamic_cast<mi::sdl::SdlPresenter*>(&app_->presenter())) window->art().Finish();
        // A camera, so the drawing walks the world as it does the game's.
        app_->runtime().RegisterScene("Bench", [](mi::Runtime& rt) {
            mi::GameObject* cameraObj = rt.CreateObject("Main Camera");
            cameraObj->tag = "MainCamera";
            cameraObj->transform()->SetPosition({0, 0, -10});
            cameraObj->AddComponent<mi::Camera>()->SetOrthographicSize(10);
        });
        app_->runtime().LoadScene("Bench");
        for (int i = 0; i < count; ++i) {
            mi::GameObject* obj = app_->runtime().CreateObject(load == Load::Tweens ? "mover" : "idle");
            if (load == Load::IdleComponents) {
                obj->AddComponent<Idle>();
            } else {
                // Each mover is seen: a small picture that the window draws where it has got to.
                obj->transform()->SetPosition({static_cast<float>(i % 40) * 0.4f - 8, static_cast<float>(i / 40) * 0.6f - 8, 0});
                obj->AddComponent<mi::SpriteRenderer>()->SetSprite(mi::Sprite("fx:dot", {8, 8}));
                // Staggered so the loops turn round on different frames, as the board's do.
                mi::Tweener::LocalMove(obj->transform(), {1, 2, 0}, 0.5f + 0.001f * static_cast<float>(i))
                    .SetLoops(-1, mi::LoopType::Yoyo);
            }
        }
        // Past the first frames: every Start has run and every list has its size (each mover
        // has been as far as it goes, and as many of them seen as ever, within 1.5 s).
        for (int i = 0; i < 120; ++i) app_->Frame(kDt);
    }
    ~Game() {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    void Frame() { app_->Frame(kDt); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<mi::Application> app_;
};

long AllocationsOverSteadyFrames(Game& game, int frames) {
    const long before = bench::ThreadHeapAllocations();
    for (int i = 0; i < frames; ++i) game.Frame();
    return bench::ThreadHeapAllocations() - before;
}

void RunFrames(benchmark::State& state, Load load, const char* perName) {
    const int count = static_cast<int>(state.range(0));
    Game game(load, count);
    for (auto _ : state) game.Frame();
    if (count > 0) {
        // CPU time of a frame divided by the count: the cost each one adds.
        state.counters[perName] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}

void BM_FrameIdleComponents(benchmark::State& state) { RunFrames(state, Load::IdleComponents, "per_component"); }
void BM_FrameTweens(benchmark::State& state) { RunFrames(state, Load::Tweens, "per_tween"); }
// 0: the frame of an empty scene, the fixed cost the others include.
BENCHMARK(BM_FrameIdleComponents)->Arg(0)->Arg(kComponents);
BENCHMARK(BM_FrameTweens)->Arg(kComponents);

}  // namespace

int main(int argc, char** argv) {
    mi::Log::SetQuiet(true);
    constexpr int kSteadyFrames = 1000;
    long idle = 0;
    long tweens = 0;
    {
        Game game(Load::IdleComponents, kComponents);
        idle = AllocationsOverSteadyFrames(game, kSteadyFrames);
    }
    {
        Game game(Load::Tweens, kComponents);
        tweens = AllocationsOverSteadyFrames(game, kSteadyFrames);
    }
    std::printf("heap allocations in %d steady frames: %ld with %d idle components, %ld with %d running tweens\n",
                kSteadyFrames, idle, kComponents, tweens, kComponents);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return idle == 0 && tweens == 0 ? 0 : 1;
}

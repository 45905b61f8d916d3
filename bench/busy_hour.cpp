// One busy hour of play, headless: every board event keeps coming and is taken up the way a
// player takes it, so the figure is what a simulated hour costs when everything runs.
//   - the random rolls stay on, and on top of them every minute a gift, every 90 s an offer
//     pickup, every two minutes a piggy flight and every five minutes a thief are sent (the
//     driver's QA cheats);
//   - a gift is tapped, opened and watched (the advertisements are scripted to be watched to
//     the end), so its elements drop; a pickup is tapped and watched (happy time or magnet);
//     a thief is tapped and its boss cut with swipes until the fight is won;
//   - the four boosters are switched on again whenever their cooldown allows;
//   - every two seconds one equal pair on the board is merged by a drag, so gifts and
//     generation always find room.
// Everything the player does goes through the driver's own gestures and buttons. The hour is
// played three ways, as each loop runs its frames and writes its save:
//   - the driver's: the player looks every half second, and the frames between two looks
//     pass by a step command; what changed is written (to disk) before each reply, frames
//     write nothing of their own;
//   - the balance simulator's: the same commands, the save written at the first frame end
//     ten simulated minutes after the last write;
//   - the window's: frames one by one as the real-time loop runs them, a write at the end
//     of a marked frame at most once a second (of the simulated clock). This loop never runs
//     faster than real time; its figure is what the writes and frames of busy play cost.
// Reports the CPU time of the hour (the player's decisions included: a look at the board
// every half second), how many times faster than real time that is, and how often each
// event was taken up.
//   build/<dir>/bench/bench_busy_hour [hours] [driver|simulator|window]   (one loop only)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RealTimeLoop.h"
#include "app/driver/Driver.h"
#include "app/driver/Gestures.h"
#include "board/Board.h"
#include "platform/ads/ScriptedAdProvider.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/store/SaveStore.h"
#include "progress/CollectionController.h"
#include "save/SaveSchedule.h"
#include "support/BoardLaunch.h"
#include "upgrades/BonusController.h"

namespace {

using nlohmann::json;
using mi::Board;

// Advertisements always ready and always watched to the end.
class Watched final : public mi::AdProvider {
public:
    bool IsReady(std::string_view) override { return true; }
    void Show(std::string_view, std::function<void(mi::ShowResult)> done) override {
        ++views;
        done(mi::ShowResult::Finished);
    }
    void ShowBanner(std::string_view) override {}
    void SetBannerPosition(mi::BannerPosition) override {}
    mi::AdStatus Status() override { return {"watched", true, false, false}; }
    long views = 0;
};

class Player {
public:
    explicit Player(bench::BoardLaunch& launch)
        : launch_(launch), session_(launch.app()), driver_(session_, mi::driver::DriverCommands()) {}

    // One look at the board and what a player does about it.
    void Look(long frame) {
        const long second = frame / 60;
        if (frame % 60 == 0) Send(second);
        Board& g = launch_.game();
        if (auto* collection = mi::CollectionController::Instance()) collection->CloseNewElementWindow();
        for (size_t pos = 0; pos < g.elementsPositions.size(); ++pos) {
            const mi::ElementProperty& p = g.elementsPositions[pos];
            if (!p.isLock) continue;
            if (p.typeElement == mi::kThiefElement && g.flags.thief != 0 && !g.flags.isBossFight) {
                Fight(static_cast<int>(pos));
                return;
            }
            if (p.typeElement == mi::kPickupElement) {
                Tap(static_cast<int>(pos));
                Press("Hide.activateWindowMagnet");
                ++counts_["offer taken"];
                return;
            }
            if (p.typeElement == mi::kNoElement && p.instanceObject.Get() != nullptr) {
                // A gift box: open it, then watch for what it holds.
                Tap(static_cast<int>(pos));
                if (Press("GameUI.CloseSurpriseWindow") && Press("GameUI.ActivateSurprise")) ++counts_["gift watched"];
                return;
            }
        }
        Boosters();
        if (frame % 120 == 0) MergeAPair();
    }

    // The frames until the next look, by the driver's step command.
    void Step(int frames) { Ok({{"cmd", "step"}, {"frames", frames}}); }

    void Report() const {
        for (const auto& [what, n] : counts_) std::printf("  %-22s %ld\n", what.c_str(), n);
    }

private:
    // The events sent on top of the random rolls.
    void Send(long second) {
        if (second % 60 == 30) Debug("gift");
        if (second % 90 == 45) Debug("pickup");
        if (second % 120 == 100) Debug("piggy");
        if (second % 300 == 200) Debug("thief");
    }
    void Debug(const char* event) {
        if (Ok({{"cmd", "debug"}, {"event", event}})) ++counts_[std::string("sent ") + event];
    }
    bool Press(const char* op) { return Ok({{"cmd", "press"}, {"op", op}}); }
    void Tap(int pos) { Ok({{"cmd", "tap"}, {"pos", pos}}); }
    bool Ok(const json& request) { return driver_.HandleRequest(request).value("ok", false); }

    void Fight(int pos) {
        Tap(pos);
        if (!Press("GameController.OpenBossWindow")) return;
        for (int stroke = 0; stroke < 40 && launch_.game().flags.isBossFight; ++stroke) {
            const json boss = driver_.HandleRequest({{"cmd", "state"}})["boss"];
            if (!boss.contains("x")) break;
            json points = json::array();
            for (int i = 0; i <= 16; ++i) {
                const double t = stroke % 2 == 0 ? i / 16.0 : 1 - i / 16.0;
                points.push_back({boss["x"].get<double>() - 4 + 8 * t, boss["y"].get<double>() + 0.3 * std::sin(i)});
            }
            Ok({{"cmd", "swipe"}, {"points", points}});
        }
        if (Press("GameController.CloseBossWindow")) ++counts_["thief beaten"];
        Press("GameController.CloseLoseBossWindow");
    }

    void Boosters() {
        mi::BonusController* b = mi::BonusController::Instance();
        if (b == nullptr) return;
        struct Booster {
            bool mi::BonusController::*cooling;
            void (mi::BonusController::*activate)();
            const char* note;
        };
        static const Booster boosters[] = {
            {&mi::BonusController::isMoneyBonus, &mi::BonusController::ActivateMoneyBonus, "Hide.activateWindowMoney"},
            {&mi::BonusController::isReputationBonus, &mi::BonusController::ActivateBonusReputation,
             "Hide.activateWindowReputation"},
            {&mi::BonusController::isMaxTimeSpawn, &mi::BonusController::ActivateBonusMaxTimeSpawn,
             "Hide.activateWindowMaxSpawn"},
            {&mi::BonusController::isMagnetSpawn, &mi::BonusController::ActivateMagnetTimeSpawn,
             "Hide.activateWindowMagnet"},
        };
        for (const Booster& k : boosters) {
            if (b->*k.cooling) continue;
            (b->*k.activate)();
            if (b->*k.cooling) {
                ++counts_["booster switched on"];
                launch_.Frames(2);
                Press(k.note);
            }
        }
    }

    void MergeAPair() {
        Board& g = launch_.game();
        std::map<int32_t, int> seen;
        for (size_t pos = 0; pos < g.elementsPositions.size(); ++pos) {
            const mi::ElementProperty& p = g.elementsPositions[pos];
            if (!p.isLock || p.typeElement < 0 || p.instanceObject.Get() == nullptr) continue;
            const auto it = seen.find(p.typeElement);
            if (it == seen.end()) {
                seen[p.typeElement] = static_cast<int>(pos);
                continue;
            }
            if (Ok({{"cmd", "drag"}, {"from", static_cast<int>(pos)}, {"to", it->second}})) ++counts_["merge"];
            return;
        }
    }

    bench::BoardLaunch& launch_;
    mi::driver::Session session_;
    mi::driver::Driver driver_;
    std::map<std::string, long> counts_;
};

}  // namespace

namespace {

// How a loop runs its frames and writes the save.
struct Loop {
    const char* name;
    double saveGap;       // simulated seconds between two frame-end writes
    bool frameEndWrites;  // false: the writes wait for the next reply
    bool driverSteps;     // frames by the driver's step command (else one by one)
};

void PlayHour(double hours, const Loop& loop) {
    mi::SaveSchedule::SetMinimumGap(loop.saveGap);
    mi::SaveSchedule::SetFrameEndWrites(loop.frameEndWrites);
    auto ads = std::make_unique<Watched>();
    Watched* watched = ads.get();
    mi::AdService::SetProvider(std::move(ads));

    bench::BoardLaunch launch;
    Player player(launch);
    launch.Frames(60);
    const long frames = static_cast<long>(hours * 3600 * 60);
    const int startFrame = mi::Time::frameCount;
    const int startWrites = mi::SaveStore::WriteCount();
    const double start = bench::CpuSeconds();
    const double systemStart = bench::SystemCpuSeconds();
    // Frames the player's own gestures run count toward the hour too.
    while (mi::Time::frameCount - startFrame < frames) {
        const long frame = mi::Time::frameCount - startFrame;
        if (frame % 30 == 0) player.Look(frame);
        if (loop.driverSteps) {
            const long next = std::min(frames, (frame / 30 + 1) * 30);
            player.Step(static_cast<int>(std::max(1L, next - (mi::Time::frameCount - startFrame))));
        } else {
            launch.Frame();
        }
    }
    const double cpu = bench::CpuSeconds() - start;
    const double system = bench::SystemCpuSeconds() - systemStart;
    const double played = static_cast<double>(frames) * bench::kDt;
    std::printf("busy hour, %s: %ld frames (%.2f h of play), every board event taken up\n", loop.name, frames, hours);
    std::printf("  CPU time            %.3f s (%.3f s of it in the kernel: the save's writes)\n", cpu, system);
    std::printf("  save.json written   %d times\n", mi::SaveStore::WriteCount() - startWrites);
    std::printf("  faster than real    %.0fx (goal 10000x)\n", played / cpu);
    std::printf("  advertisements      %ld watched\n", watched->views);
    player.Report();
    mi::SaveSchedule::SetMinimumGap(0);
    mi::SaveSchedule::SetFrameEndWrites(true);
}

}  // namespace

int main(int argc, char** argv) {
    mi::Log::SetQuiet(true);
    const double hours = argc > 1 ? std::max(0.01, std::atof(argv[1])) : 1.0;
    const std::string only = argc > 2 ? argv[2] : "";
    const Loop loops[] = {
        {"a write before each reply (the driver's loop)", 0, false, true},
        // The balance simulator waits ten minutes between two writes: nothing restarts mid-play.
        {"a write every ten minutes of play (the simulator's loop)", 600, true, true},
        {"a second of play between writes (the window's loop)", mi::kSaveGapSeconds, true, false},
    };
    for (const Loop& loop : loops) {
        if (only.empty() || std::string(loop.name).find(only) != std::string::npos) PlayHour(hours, loop);
    }
    return 0;
}

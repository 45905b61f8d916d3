#include "app/simulate/Simulation.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>

#include "app/Application.h"
#include "app/ExitCodes.h"
#include "app/StopSignals.h"
#include "app/simulate/GameHand.h"
#include "app/simulate/Milestones.h"
#include "app/simulate/MinuteRow.h"
#include "app/simulate/Player.h"
#include "app/simulate/Strategy.h"
#include "platform/engine/Log.h"
#include "save/SaveSchedule.h"

namespace mi::simulate {
namespace {

// The start-up scene may wait on the configuration server over the network: frames, and
// real time, before the board shows. Beyond this it never will.
constexpr int kMostStartFrames = 60 * 120;
// A look at the game between the strategy's turns (the tutorial is followed at every one, a
// thief's time on the board counted): one a simulated second.
constexpr double kBeatSeconds = 1;
// Nothing restarts during the play, so the save only needs writing now and then; a write a
// simulated minute would spend more time on the disk than on the game.
constexpr double kSaveGapSeconds = 600;

bool ReachBoard(GameHand& hand) {
    for (int frame = 0; frame < kMostStartFrames; ++frame) {
        if (hand.Look().value("scene", "") == "MainMenu") {
            // The board starts in its first frame.
            hand.Step(1);
            return true;
        }
        hand.Step(1);
    }
    Log::Error("simulate: the game never reached its board");
    return false;
}

int AdsWatched(GameHand& hand) { return hand.Send({{"cmd", "ads"}}).value("views", 0); }

// Away for `hours` and back: the money the welcome-back window offers, as log10 (nan for
// none: the window did not open).
double AwayPay(GameHand& hand, double hours) {
    // The restart quits (the game notes when it was last seen) and launches on the start-up
    // scene; the time passes before the board is there to measure it.
    if (!hand.Ok({{"cmd", "restart"}})) return std::nan("");
    hand.Send({{"cmd", "clock"}, {"advance", hours * 3600}});
    if (!ReachBoard(hand)) return std::nan("");
    // The device clock's tracker offers at once; the network time's a moment later, if it answers.
    for (int second = 0; second < 5; ++second) hand.Advance(1);
    const json offline = hand.Look()["offline"];
    if (!offline.value("shown", false)) return std::nan("");
    return Log10Of(offline["countMoney"]);
}

json Number(double v) { return std::isnan(v) ? json(nullptr) : json(std::round(v * 1000) / 1000); }

}  // namespace

int RunSimulation(Application& app, const SimulateOptions& options) {
    const auto startedAt = std::chrono::steady_clock::now();
    const Strategy* strategy = StrategyNamed(options.strategy);
    if (strategy == nullptr) {
        Log::ErrorF("simulate: no strategy called ", options.strategy);
        return exitcode::kUsage;
    }
    std::ofstream csv(options.out, std::ios::trunc);
    if (!csv) {
        Log::ErrorF("simulate: cannot write ", options.out);
        return exitcode::kFailed;
    }
    SaveSchedule::SetMinimumGap(kSaveGapSeconds);
    GameHand hand(app);
    if (!ReachBoard(hand)) return exitcode::kFailed;
    // Ready from the start; whether a view is watched to the end is the strategy's business.
    hand.Send({{"cmd", "ads"}, {"ready", true}});
    Log::InfoF("simulate: ", options.hours, " hours of ", strategy->name, " play, seed ", app.seed());

    Tally tally;
    Milestones milestones;
    Player player(hand, *strategy, tally);
    WriteHeader(csv);
    const double start = hand.Seconds();
    const int minutes = static_cast<int>(std::floor(options.hours * 60 + 1e-9));
    double nextTurn = 0;
    double earnedBefore = std::nan("");
    double rowBefore = 0;
    int played = 0;
    for (int minute = 1; minute <= minutes && !StopRequested(); ++minute) {
        // Time is counted in frames of 1/60 s, whose sum misses a whole minute by a rounding error.
        const double rowAt = minute * 60.0 - 1e-6;
        for (double t = hand.Seconds() - start; t < rowAt && !StopRequested(); t = hand.Seconds() - start) {
            const json s = hand.Look();
            tally.SeeThief(s.value("thief", 0) != 0);
            milestones.Note(t, s, tally);
            const bool tutorial = s.value("isTutorial", false);
            const bool turn = !tutorial && strategy->lookEvery > 0 && t >= nextTurn;
            if (turn) nextTurn = t + strategy->lookEvery;
            player.Look(turn);
            const double before = hand.Seconds();
            hand.Advance(std::min(kBeatSeconds, minute * 60.0 - (hand.Seconds() - start)));
            if (tally.thiefOn()) tally.thiefSeconds += hand.Seconds() - before;
        }
        const double now = hand.Seconds() - start;
        const MinuteRow row = RowFromLook(minute, hand.Look(), tally, AdsWatched(hand), earnedBefore, now - rowBefore);
        WriteRow(csv, row);
        csv.flush();
        earnedBefore = row.earnedLog10;
        rowBefore = now;
        tally.thiefSeconds = 0;
        played = minute;
    }
    // SIGINT or SIGTERM: the record ends where the play stopped, and the game quits as a
    // player's would.
    if (StopRequested()) {
        Log::InfoF("simulate: stop signal; the record ends at minute ", played);
        return app.Quit() ? exitcode::kOk : exitcode::kFailed;
    }
    if (!csv) {
        Log::ErrorF("simulate: writing ", options.out, " failed");
        return exitcode::kFailed;
    }
    const double awayLog10 = options.awayHours > 0 ? AwayPay(hand, options.awayHours) : std::nan("");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
    const json summary = {
        {"strategy", strategy->name},   {"seed", app.seed()},
        {"minutes", minutes},           {"seconds", std::round(seconds * 100) / 100},
        {"away_hours", options.awayHours}, {"away_pay_log10", Number(awayLog10)},
        {"milestones", milestones.ToJson()},
    };
    std::cout << summary.dump() << std::endl;
    Log::InfoF("simulate: ", minutes, " simulated minutes in ", seconds, " s");
    return app.Quit() ? exitcode::kOk : exitcode::kFailed;
}

}  // namespace mi::simulate

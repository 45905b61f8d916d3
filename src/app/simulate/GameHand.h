#pragma once
// The simulated player's hands and eyes: driver commands issued in this process (press, tap,
// drag, swipe, advance, ads, clock, restart) and the driver's state snapshot, exactly as a
// script over --drive would send and read them. The strategies know the game by its
// protocol, not by its internals, so they keep working however the game's code is arranged.
// It also keeps the time the game has run since the hand took over, from the frames each
// command reports.

#include <optional>
#include <string>
#include <vector>

#include "app/driver/Driver.h"
#include "app/driver/Snapshot.h"

namespace mi::simulate {

using json = nlohmann::json;

class GameHand {
public:
    explicit GameHand(Application& app);

    // A driver command; its reply, refused or not (a refusal is an answer too: that button
    // cannot be pressed now).
    json Send(const json& request);
    bool Ok(const json& request) { return Send(request).value("ok", false); }

    // The snapshot keys a player reads off the screen, plus "pressable": every button a
    // press could click right now, as {"op", "arg"}.
    json Look();

    bool Press(const std::string& op, std::optional<int> arg = std::nullopt);
    bool Tap(int position);
    bool TapPoint(double x, double y);
    bool Drag(int from, int to);
    bool Swipe(const std::vector<std::pair<double, double>>& points);
    void Advance(double seconds);
    void Step(int frames);

    // Seconds of play since the hand took over (frames run times the frame time).
    double Seconds() const { return static_cast<double>(frames_) * session_.loop.dt(); }

private:
    // Counts the frames a reply says ran.
    json Counted(json reply);

    driver::Session session_;
    driver::Driver driver_;
    std::vector<driver::SnapshotKey> keys_;
    long long frames_ = 0;
};

// Whether `pressable` (as Look gives it) holds a button bound to `op` (and `arg`, if given).
bool CanPress(const json& look, const std::string& op, std::optional<int> arg = std::nullopt);

}  // namespace mi::simulate

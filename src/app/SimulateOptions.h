#pragma once
// What a balance simulation (--simulate) was asked for: how long to play, how the player
// plays, where the minute-by-minute record goes and how long the player then stays away.
// The simulation itself is in app/simulate/.

#include <array>
#include <string>
#include <string_view>

namespace mi {

struct SimulateOptions {
    double hours = 3;              // simulated hours of play, from a fresh game
    std::string strategy = "casual";
    std::string out;               // the CSV file, one row a simulated minute
    double awayHours = 8;          // then away this long and back, to see what the absence pays; 0: not
};

// The ways of playing the simulator knows (app/simulate/Strategy.cpp has one row for each).
inline constexpr std::array<std::string_view, 3> kStrategyNames = {"idle", "casual", "active"};

// The longest run a command line may ask for: weeks of play would keep the machine busy for
// hours, surely a mistyped number.
inline constexpr double kMostSimulatedHours = 1000;

}  // namespace mi

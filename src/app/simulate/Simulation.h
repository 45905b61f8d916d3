#pragma once
// The balance simulator: the launched game played by a simulated player (Player, with the
// strategy the options name) from its first frame, headless and as fast as it goes, one CSV
// row written at the end of every simulated minute (MinuteRow). After the play, the player
// may leave for a while and come back, to see what the time away pays. A one-line JSON
// summary goes to stdout at the end.

#include "app/SimulateOptions.h"

namespace mi {
class Application;
}

namespace mi::simulate {

// Returns the process exit code: 0, or 1 when the record cannot be written or the game
// never reached its board (the log says why).
int RunSimulation(Application& app, const SimulateOptions& options);

}  // namespace mi::simulate

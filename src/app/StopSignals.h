#pragma once
// SIGINT and SIGTERM end the real-time loop the way a player closing the game would, so the
// save is flushed instead of lost.

namespace mi {

void InstallStopSignals();
bool StopRequested();

}  // namespace mi

#pragma once
// SIGINT and SIGTERM end the game the way a player closing it would, so the save is flushed
// instead of lost. They do not restart an interrupted read: the driver waiting for its next
// line wakes up and quits.

namespace mi {

void InstallStopSignals();
bool StopRequested();

}  // namespace mi

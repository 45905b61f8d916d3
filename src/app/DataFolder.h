#pragma once
// The persistent data folder: where save.json, prefs.json and log.txt live.

#include <filesystem>
#include <string>

namespace mi {

// The folder named by --data-dir, or SDL's per-user pref path for the game, created if
// missing. Empty (after an error line) when it cannot be made.
std::filesystem::path PrepareDataFolder(const std::string& dataDirFlag);

// --reset: moves save.json, prefs.json and their backups aside as "<name>.reset-<UTC time>",
// keeping them, so the launch that follows starts a new game. False when a file could not
// be moved (error lines say which).
bool MoveSaveAside(const std::filesystem::path& dataFolder);

}  // namespace mi

#pragma once
// The persistent data folder, where save.json, prefs.json and log.txt live, and the cache
// folder beside it, where what the game can make again (the drawn art) is kept.

#include <filesystem>
#include <functional>
#include <string>

namespace mi {

// The folder named by --data-dir, or SDL's per-user pref path for the game, created if
// missing. Empty (after an error line) when it cannot be made.
std::filesystem::path PrepareDataFolder(const std::string& dataDirFlag);

// Deletes the temporaries ("<name>.tmp-*") that writes of the game's files left when the game
// was killed in the middle of them (the art's run to megabytes each). Logged when there were any.
void RemoveStaleTemporaries(const std::filesystem::path& dataFolder);

// DIR/cache under --data-dir DIR (a test's or a second player's game keeps everything in one
// place); otherwise $XDG_CACHE_HOME/merge-idle, or ~/.cache/merge-idle without it. Created
// if missing; the temporaries of art writes a kill cut short are removed (the caller holds the
// data folder, and so the cache beside it). Empty (after an error line) when none can be had:
// the art is then drawn at every launch. `environment` looks a variable up (getenv in the game).
std::filesystem::path PrepareCacheFolder(const std::string& dataDirFlag,
                                         const std::function<const char*(const char*)>& environment);

// Earlier versions kept the drawn art in the data folder, among the player's files; it is
// only a cache, so it goes (said in the log).
void RemoveArtKeptInDataFolder(const std::filesystem::path& dataFolder);

// Holds the data folder for this process: two games on one folder would overwrite and delete
// each other's saves. The lock goes with the process, however it ends.
class DataFolderLock {
public:
    DataFolderLock() = default;
    DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_), busy_(other.busy_) { other.fd_ = -1; }
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    ~DataFolderLock();
    // Another merge-idle holds the folder: this one must not start.
    bool busy() const { return busy_; }

    // Takes the folder, or says (error line) that another merge-idle has it. Where the file
    // system has no locks at all, that is logged and the game runs unlocked.
    static DataFolderLock Take(const std::filesystem::path& dataFolder);

private:
    DataFolderLock(int fd, bool busy) : fd_(fd), busy_(busy) {}
    int fd_ = -1;
    bool busy_ = false;
};

// --reset: moves save.json, prefs.json and their backups aside as "<name>.reset-<UTC time>",
// keeping them, so the launch that follows starts a new game. False when a file could not
// be moved (error lines say which).
bool MoveSaveAside(const std::filesystem::path& dataFolder);

}  // namespace mi

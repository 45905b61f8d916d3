/*
 * Turns the --data-dir value or the per-user defaults into existing, absolute folders, keeps a
 * second process off the data folder, and clears or sets aside files inside it. The functions
 * share no state: the caller passes the path that one returns to the next, and failures come back
 * as an empty path, false or a lock object, after an error line. The data folder has to be
 * prepared before it is locked, since locking opens it without creating it. Removing temporaries
 * and moving saves touch files another running game could be using, so they belong after a lock
 * that is not busy.
 */
#include "app/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <system_error>

#include "app/GameIdentity.h"
#include "app/config/GameFiles.h"
#include "platform/engine/Log.h"
#include "platform/sdl/ArtCache.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Preferences.h"
#include "platform/store/SaveStore.h"

namespace mi {

std::filesystem::path PrepareDataFolder(const std::string& dataDirFlag) {
    std::filesystem::path folder;
    if (!dataDirFlag.empty()) {
        folder = dataDirFlag;
    } else {
        // SDL creates the folder; it needs no SDL_Init for this.
        char* pref = SDL_GetPrefPath(std::string(identity::kOrganisation).c_str(), std::string(identity::kName).c_str());
        if (pref == nullptr) {
            Log::ErrorF("no per-user data folder: ", SDL_GetError());
            return {};
        }
        // The path copies the characters, so SDL's buffer can be freed right after.
        folder = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An existing folder is no error to create_directories, so launches after the first pass here
    // too. The second test covers a path that exists as something else, where ec may be clear and
    // the message needs its own words.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::ErrorF("cannot use the data folder ", folder.string(), ": ",
                    ec ? ec.message() : std::string("not a folder"));
        return {};
    }
    // Absolute, so a later change of working directory cannot redirect the saves: with /home/u
    // current, "a/../b" becomes /home/u/b. The ".." is resolved on the text alone, without
    // following symbolic links.
    return std::filesystem::absolute(folder, ec).lexically_normal();
}

void RemoveStaleTemporaries(const std::filesystem::path& dataFolder) {
    size_t removed = 0;
    for (const std::string& name : GameFileNames()) removed += store::RemoveStaleTemporaries(dataFolder.string(), name);
    if (removed > 0) Log::InfoF("removed ", removed, " temporary files that writes cut short by a kill left");
}

std::filesystem::path PrepareCacheFolder(const std::string& dataDirFlag,
                                         const std::function<const char*(const char*)>& environment) {
    // The base directory rules: a variable that is unset, empty or not an absolute path is
    // passed over.
    const auto absolute = [&](const char* name) -> std::filesystem::path {
        const char* value = environment(name);
        // With XDG_CACHE_HOME=cache and HOME=/home/u, the first is relative and gives an empty
        // path, so the folder goes under /home/u/.cache.
        if (value == nullptr || *value != '/') return {};
        return value;
    };
    std::filesystem::path folder;
    if (!dataDirFlag.empty()) {
        folder = std::filesystem::path(dataDirFlag) / "cache";
    } else if (std::filesystem::path base = absolute("XDG_CACHE_HOME"); !base.empty()) {
        folder = base / identity::kName;
    } else if (std::filesystem::path home = absolute("HOME"); !home.empty()) {
        folder = home / ".cache" / identity::kName;
    } else {
        Log::Error("no cache folder: neither XDG_CACHE_HOME nor HOME names one; the art is drawn at every launch");
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::ErrorF("cannot use the cache folder ", folder.string(), ": ",
                    ec ? ec.message() : std::string("not a folder"), "; the art is drawn at every launch");
        return {};
    }
    const size_t removed = store::RemoveStaleTemporaries(folder.string(), sdl::kArtCacheFile);
    if (removed > 0) Log::InfoF("removed ", removed, " temporary files of the art that a kill cut short");
    return std::filesystem::absolute(folder, ec).lexically_normal();
}

void RemoveArtKeptInDataFolder(const std::filesystem::path& dataFolder) {
    const std::filesystem::path old = dataFolder / sdl::kArtCacheFile;
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link under this name is left alone. A
    // missing file ends here too, without a log line.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(old, ec))) return;
    if (std::filesystem::remove(old, ec)) {
        Log::InfoF("removed ", old.string(), ": the drawn art is kept in the cache folder now");
    } else {
        Log::ErrorF("cannot remove the art left in the data folder, ", old.string(), ": ", ec.message());
    }
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the flock. A moved-from lock holds -1 and closes nothing, so
    // the folder stays held by the new owner.
    if (fd_ >= 0) ::close(fd_);
}

DataFolderLock DataFolderLock::Take(const std::filesystem::path& dataFolder) {
    // The lock is on the folder itself: no file to leave behind, and every path into the
    // folder (a symbolic link, a bind mount) meets the same lock.
    const int fd = ::open(dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::ErrorF("cannot open the data folder ", dataFolder.string(), " to lock it: ", std::strerror(errno));
        return {};
    }
    // LOCK_NB makes a held lock fail at once instead of waiting for the other game to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            Log::ErrorF("another merge-idle is already running on the data folder ", dataFolder.string(),
                        "; close it first (two games on one folder would overwrite each other's saves)");
            // Only this result has busy() true; the other failures return a default object that
            // holds no descriptor and is not busy.
            return DataFolderLock(-1, true);
        }
        Log::ErrorF("cannot lock the data folder ", dataFolder.string(), ": ", std::strerror(error),
                    "; playing on without the lock");
        return {};
    }
    return DataFolderLock(fd, false);
}

bool MoveSaveAside(const std::filesystem::path& dataFolder) {
    // A failure here does not stop the preferences from being moved; it is only remembered for the
    // result.
    bool ok = SaveStore::Reset(dataFolder.string());
    // The preferences have no reset of their own: a new game normally keeps them, but --reset
    // stands for a first launch on a fresh device.
    const std::filesystem::path prefs = dataFolder / std::string(Preferences::kFileName);
    for (const std::filesystem::path& file : {prefs, std::filesystem::path(prefs.string() + ".bak")}) {
        std::error_code ec;
        // A first launch has neither file, and that counts as success.
        if (!std::filesystem::exists(file, ec)) continue;
        std::string error;
        const std::string aside = store::MoveAside(file.string(), "reset", error);
        if (aside.empty()) {
            Log::ErrorF("cannot move ", file.string(), " aside for a new game: ", error);
            ok = false;
        } else {
            Log::InfoF("new game; the old preferences are kept as ", aside);
        }
    }
    return ok;
}

}  // namespace mi

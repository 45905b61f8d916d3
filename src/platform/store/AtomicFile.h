#pragma once
// File operations the stores build on. A save must survive the game being killed at any
// instant (the phone's task switcher does exactly that), so a file is never rewritten in
// place: the new bytes go to a temporary file beside it, reach the disk, and only then
// replace the old name in one rename.

#include <string>
#include <string_view>

namespace mi::store {

struct FileRead {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // why it failed, when it did
};

// Far above any save the game writes (a few kilobytes), and small enough that reading one
// can never run a phone out of memory.
inline constexpr size_t kMaxStoreFileBytes = 4 * 1024 * 1024;

// Reads a regular file of at most maxBytes. Anything else under the name fails without
// being read: a folder, a device (/dev/zero would be read until memory runs out), a pipe
// (opened without blocking, so it cannot hang the launch), a symbolic link to nothing.
// Missing only when nothing at all is under the name.
FileRead ReadWholeFile(const std::string& path, size_t maxBytes = kMaxStoreFileBytes);

// Replaces folder/name with `bytes`: temporary file in the same folder, written, flushed and
// fsync'ed, renamed over the old file, then the folder fsync'ed so the rename itself is on
// disk. A crash at any point leaves either the old or the new file under the name. With
// keepBackup, the file being replaced stays available as name.bak (a hard link, so no copy).
// A backup that cannot be replaced (a folder or an immutable file in the way) does not stop
// the write: the old backup stays, and backupError says why it was not refreshed.
bool WriteFileDurably(const std::string& folder, const std::string& name, std::string_view bytes,
                      bool keepBackup, std::string& error, std::string* backupError = nullptr);

// Renames `path` to path + "." + tag + "-" + UTC time ("save.json.corrupt-20261223T101500Z"),
// adding "-1", "-2", ... when that name is taken, so an older moved-aside file is never
// overwritten. Returns the new path, or an empty string with `error` set.
// With keepOriginal the file keeps its old name as well (the new one is a hard link), so
// that a caller can replace it in one rename and the name is never empty; where the file
// system has no hard links it is renamed all the same.
std::string MoveAside(const std::string& path, std::string_view tag, std::string& error, bool keepOriginal = false);

// Deletes the temporaries ("name.tmp-*", "name.bak.tmp-*") that a write interrupted by a crash left behind,
// and says how many. They never hold the only copy of anything: the rename that would publish them did not
// happen.
size_t RemoveStaleTemporaries(const std::string& folder, const std::string& name);

// Makes the entries of `folder` (renames, new files) durable.
bool SyncFolder(const std::string& folder, std::string& error);

}  // namespace mi::store

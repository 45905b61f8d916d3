#include "platform/store/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/store/FileFaults.h"

namespace mi::store {
namespace {

// WriteTemporary and KeepBackup put this into the names they create and RemoveStaleTemporaries
// searches for it, so they must keep sharing it.
constexpr std::string_view kTempMark = ".tmp-";

std::string Join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string SysError(std::string_view what, std::string_view path) {
    return std::string(what) + " " + std::string(path) + ": " + std::strerror(errno);
}

// A path put together on the stack: writing the save would otherwise make half a dozen
// strings every time. One longer than the system takes in a call is refused (tooLong).
class PathText {
public:
    PathText(std::string_view folder, std::string_view name, std::string_view suffix = {},
             std::string_view suffix2 = {}) {
        Add(folder);
        if (!folder.empty() && folder.back() != '/') Add("/");
        Add(name);
        Add(suffix);
        Add(suffix2);
        text_[length_] = '\0';
    }
    char* data() { return text_.data(); }
    const char* c_str() const { return text_.data(); }
    std::string_view view() const { return {text_.data(), length_}; }
    bool tooLong() const { return tooLong_; }

private:
    void Add(std::string_view part) {
        // An empty part may have no data at all, and memcpy takes no null source.
        if (part.empty()) return;
        if (length_ + part.size() >= text_.size()) {
            tooLong_ = true;
            return;
        }
        std::memcpy(text_.data() + length_, part.data(), part.size());
        length_ += part.size();
    }
    std::array<char, 4096> text_;
    size_t length_ = 0;
    bool tooLong_ = false;
};

// The paths one write of folder/name uses.
struct WritePaths {
    WritePaths(const std::string& folder, const std::string& name)
        : target(folder, name),
          temporary(folder, name, kTempMark, "XXXXXX"),
          backup(folder, name, ".bak"),
          backupStaging(folder, name, kTempMark, "bak") {}
    bool tooLong() const {
        return target.tooLong() || temporary.tooLong() || backup.tooLong() || backupStaging.tooLong();
    }
    PathText target;
    PathText temporary;  // the pattern mkstemp fills in
    PathText backup;
    PathText backupStaging;
};

// One write may take only part of the bytes: if 6 of 10 are accepted, the next call starts at
// offset 6 with 4 left. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = faults::Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes a new file under a fresh temporary name (filled into `temp`, a mkstemp pattern) and
// makes its content durable; false with `error` set.
bool WriteTemporary(PathText& temp, std::string_view bytes, std::string& error) {
    const std::string pattern(temp.view());
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = SysError("cannot create a temporary file like", pattern);
        return false;
    }
    ::fchmod(fd, 0644);  // mkstemp's 0600 would make the save unreadable to backup tools
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = SysError("cannot write", temp.view());
    if (ok && faults::Fsync(fd) != 0) {
        ok = false;
        error = SysError("cannot fsync", temp.view());
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = SysError("cannot close", temp.view());
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Points name.bak at the file about to be replaced. A hard link costs no copy and swaps in
// atomically; where the file system has no hard links, the bytes are copied durably instead.
bool KeepBackup(const std::string& folder, const std::string& name, const WritePaths& paths, std::string& error) {
    const char* current = paths.target.c_str();
    const char* staging = paths.backupStaging.c_str();
    ::unlink(staging);
    if (::link(current, staging) != 0) {
        if (errno == ENOENT) return true;  // first write: nothing to keep yet
        const FileRead old = ReadWholeFile(current);
        if (old.status == FileRead::Status::Missing) return true;
        if (old.status == FileRead::Status::Failed) {
            error = old.error;
            return false;
        }
        return WriteFileDurably(folder, name + ".bak", old.bytes, false, error);
    }
    if (faults::Rename(staging, paths.backup.c_str()) != 0) {
        error = SysError("cannot rename the backup to", paths.backup.view());
        ::unlink(staging);
        return false;
    }
    return true;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// "save.json" gives ".", "/save.json" gives "/", and "/data/save.json" gives "/data".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

FileRead ReadWholeFile(const std::string& path, size_t maxBytes) {
    FileRead result;
    result.status = FileRead::Status::Failed;
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // open() follows a symbolic link and lstat() does not, so ENOENT from the first and
        // success from the second mean a dangling link. That is reported as Failed, because
        // Missing tells a caller that the name is free.
        struct stat link{};
        if (errno == ENOENT && ::lstat(path.c_str(), &link) == 0) {
            result.error = path + " is a symbolic link to nothing";
        } else {
            if (errno == ENOENT) result.status = FileRead::Status::Missing;
            result.error = SysError("cannot open", path);
        }
        return result;
    }
    struct stat info{};
    // Inspects the open descriptor rather than the path, so the file checked is the file read even
    // if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        result.error = SysError("cannot inspect", path);
    } else if (!S_ISREG(info.st_mode)) {
        result.error = path + " is not a regular file";
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        result.error = path + " holds " + std::to_string(info.st_size) + " bytes, more than the " +
                       std::to_string(maxBytes) + " a file here may hold";
    } else {
        result.status = FileRead::Status::Ok;
    }
    if (result.status != FileRead::Status::Ok) {
        ::close(fd);
        return result;
    }
    // The size is only a hint for the allocation; the loop reads until end of file.
    result.bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[16384];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = FileRead::Status::Failed;
            result.error = SysError("cannot read", path);
            break;
        }
        if (n == 0) break;
        result.bytes.append(chunk, static_cast<size_t>(n));
        // Exactly maxBytes is still accepted. Testing after each chunk limits the excess held in
        // memory to one chunk, 16384 bytes.
        if (result.bytes.size() > maxBytes) {  // it grew while being read
            result.status = FileRead::Status::Failed;
            result.error = path + " grew past the " + std::to_string(maxBytes) + " bytes a file here may hold";
            result.bytes.clear();
            break;
        }
    }
    ::close(fd);
    return result;
}

bool SyncFolder(const std::string& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = SysError("cannot open the folder", folder);
        return false;
    }
    // Some file systems cannot sync a folder at all; the rename is as durable as they allow.
    const bool ok = faults::SyncFolder(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!ok) error = SysError("cannot fsync the folder", folder);
    ::close(fd);
    return ok;
}

bool WriteFileDurably(const std::string& folder, const std::string& name, std::string_view bytes,
                      bool keepBackup, std::string& error, std::string* backupError) {
    WritePaths paths(folder, name);
    if (paths.tooLong()) {
        error = "the path " + Join(folder, name) + " is too long to write";
        return false;
    }
    if (!WriteTemporary(paths.temporary, bytes, error)) return false;
    if (keepBackup) {
        std::string why;
        // A stale backup is a lesser loss than a save that can never be written again.
        if (!KeepBackup(folder, name, paths, why) && backupError != nullptr) *backupError = why;
    }
    if (faults::Rename(paths.temporary.c_str(), paths.target.c_str()) != 0) {
        error = SysError("cannot rename a temporary file over", paths.target.view());
        ::unlink(paths.temporary.c_str());
        return false;
    }
    return SyncFolder(folder, error);
}

std::string MoveAside(const std::string& path, std::string_view tag, std::string& error, bool keepOriginal) {
    const std::string base = path + "." + std::string(tag) + "-" + UtcStamp();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // Attempt 0 uses the plain name, attempt 1 adds "-1", and so on up to "-999".
        const std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        // link() refuses an existing target, so two moves in one second cannot clobber each other.
        if (::link(path.c_str(), target.c_str()) == 0) {
            // The new name exists before the old one goes, so the file has a name at every moment.
            if (!keepOriginal && ::unlink(path.c_str()) != 0) {
                error = SysError("cannot remove the original name of", path);
                return {};
            }
        } else if (errno == EEXIST) {
            continue;
        } else if (errno == EPERM || errno == ENOTSUP || errno == EMLINK || errno == EISDIR) {
            // No hard links here (or a folder in the way): check, then rename.
            struct stat existing{};
            // rename() would silently replace an existing file, so a taken name goes on to the
            // next suffix.
            if (::lstat(target.c_str(), &existing) == 0) continue;
            if (::rename(path.c_str(), target.c_str()) != 0) {
                error = SysError("cannot rename", path);
                return {};
            }
        } else {
            error = SysError("cannot move aside", path);
            return {};
        }
        // The move is already done, so a failed sync is not reported as a failed move.
        std::string ignored;
        SyncFolder(FolderOf(path), ignored);
        return target;
    }
    error = "no free name to move " + path + " aside to";
    return {};
}

size_t RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    // The backup's own temporaries exist only where the backup had to be copied.
    const std::string prefix = name + std::string(kTempMark);
    const std::string backupPrefix = name + ".bak" + std::string(kTempMark);
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view file(entry->d_name);
        if (file.starts_with(prefix) || file.starts_with(backupPrefix)) stale.emplace_back(file);
    }
    ::closedir(dir);
    size_t removed = 0;
    for (const std::string& file : stale) removed += ::unlink(Join(folder, file).c_str()) == 0 ? 1 : 0;
    return removed;
}

}  // namespace mi::store

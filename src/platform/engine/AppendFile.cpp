#include "platform/engine/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mi {
namespace {

// O_NONBLOCK: a pipe under the name would otherwise hold the open until someone reads it.
constexpr int kFlags = O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

bool IsLink(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

AppendFile OpenAppendFile(const std::string& path) {
    AppendFile out;
    int fd = ::open(path.c_str(), kFlags, 0644);
    if (fd < 0 && errno == ELOOP && IsLink(path)) {
        if (::unlink(path.c_str()) != 0) {
            out.error = "cannot remove the symbolic link " + path + ": " + std::strerror(errno);
            return out;
        }
        out.replacedLink = true;
        // O_EXCL: whatever appears under the name in between is not ours to write into.
        fd = ::open(path.c_str(), kFlags | O_EXCL, 0644);
    }
    if (fd < 0) {
        out.error = "cannot open " + path + ": " + std::strerror(errno);
        return out;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.error = path + " is not a regular file";
        ::close(fd);
        return out;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    out.fd = fd;
    return out;
}

bool EndsMidLine(int fd) {
    struct stat st{};
    if (::fstat(fd, &st) != 0 || st.st_size <= 0) return false;
    char last = '\n';
    return ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
}

}  // namespace mi

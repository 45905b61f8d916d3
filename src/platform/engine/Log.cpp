#include "platform/engine/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

#include "platform/engine/AppendFile.h"

namespace mi {
namespace {

struct LogState {
    // Lines come from the main thread and from workers (the audio device opens on one while
    // the window opens); one line is written whole before the next begins.
    std::recursive_mutex lock;
    int fd = -1;
    std::string path;
    long fileBytes = 0;
    std::vector<std::string> errors;
    bool quiet = false;
    bool debug = false;
};

LogState& State() {
    static LogState state;
    return state;
}

void CloseFile(LogState& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Opens s.path for appending, first moving a full file to "<path>.1" (the name, never what
// a link there points to). A file left cut in the middle of a line gets its line end first,
// so this launch's first line stands alone. Returns what the log must say about its file:
// a link it removed, or why there is no file (the lines then go to stderr only).
std::string OpenFile(LogState& s) {
    CloseFile(s);
    struct stat st{};
    if (::lstat(s.path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= Log::kMaxFileBytes) {
        ::rename(s.path.c_str(), (s.path + ".1").c_str());
    }
    const AppendFile file = OpenAppendFile(s.path);
    if (file.fd < 0) return "the log is kept in no file: " + file.error;
    s.fd = file.fd;
    if (EndsMidLine(s.fd)) WriteAll(s.fd, "\n");
    s.fileBytes = ::fstat(s.fd, &st) == 0 ? static_cast<long>(st.st_size) : 0;
    if (!file.replacedLink) return {};
    return s.path + " was a symbolic link: it is removed (what it pointed to is left alone) and a new log begins";
}

void Write(const char* level, std::string_view line) {
    LogState& s = State();
    const std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!s.quiet) {
        std::cerr << level << ' ' << line << '\n';
    }
    if (s.fd >= 0) {
        std::string whole;
        whole.reserve(std::char_traits<char>::length(level) + line.size() + 2);
        whole.append(level).append(1, ' ').append(line).append(1, '\n');
        WriteAll(s.fd, whole);
        s.fileBytes += static_cast<long>(whole.size());
        if (s.fileBytes >= Log::kMaxFileBytes) {
            if (const std::string note = OpenFile(s); !note.empty()) Log::Error(note);
        }
    }
}

}  // namespace

namespace {

std::string Capped(std::string_view line) {
    if (line.size() <= Log::kMaxLineBytes) return std::string(line);
    // A 2500-byte line becomes its first 2000 bytes and "... (500 more bytes)".
    return std::string(line.substr(0, Log::kMaxLineBytes)) + "... (" + std::to_string(line.size() - Log::kMaxLineBytes) +
           " more bytes)";
}

}  // namespace

void Log::Info(std::string_view line) { Write("[info]", Capped(line)); }
void Log::Debug(std::string_view line) {
    if (State().debug) Write("[debug]", Capped(line));
}

void Log::Error(std::string_view line) {
    const std::lock_guard<std::recursive_mutex> guard(State().lock);
    std::vector<std::string>& errors = State().errors;
    if (errors.size() >= kKeptErrors) errors.erase(errors.begin(), errors.begin() + (errors.size() - kKeptErrors + 1));
    errors.push_back(Capped(line));
    Write("[error]", errors.back());
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    const std::lock_guard<std::recursive_mutex> guard(s.lock);
    CloseFile(s);
    s.path = path;
    if (path.empty()) return;
    if (const std::string note = OpenFile(s); !note.empty()) Log::Error(note);
}

const std::vector<std::string>& Log::Errors() { return State().errors; }
void Log::ClearErrors() {
    const std::lock_guard<std::recursive_mutex> guard(State().lock);
    State().errors.clear();
}
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
void Log::SetDebug(bool on) { State().debug = on; }

}  // namespace mi

#include "platform/analytics/Analytics.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/AppendFile.h"
#include "platform/store/DateTime.h"

namespace mi {
namespace {

struct AnalyticsState {
    std::string path;  // empty: nothing is appended
    std::string sessionId;
    std::vector<std::string> events;
    bool failureLogged = false;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

// Drawn from the device, not from the game's seeded random source: a session must be told
// apart from every other even when the game replays the same seed, and reporting must not
// move the game's own random sequence.
std::string NewSessionId() {
    std::random_device device;
    std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits()));
    return text;
}

void ReportFailure(const std::string& why) {
    AnalyticsState& s = State();
    if (s.failureLogged) return;
    s.failureLogged = true;
    Log::ErrorF("analytics: cannot append to ", s.path, ": ", why,
                "; events of this launch are kept in memory only from now on");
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

// A full file becomes "<path>.1", replacing the older one: the history of a device is worth
// keeping, but not a file that grows for ever.
void RotateWhenFull(const std::string& path) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < Analytics::kMaxFileBytes) return;
    if (::rename(path.c_str(), (path + ".1").c_str()) != 0) {
        Log::ErrorF("analytics: cannot move the full ", path, " aside: ", std::strerror(errno));
    }
}

// One whole line or, on failure, an error line. A line cut short by a crash in an earlier
// launch is closed first, so it stays the only unreadable one.
void Append(const std::string& line) {
    AnalyticsState& s = State();
    RotateWhenFull(s.path);
    const AppendFile file = OpenAppendFile(s.path);
    if (file.fd < 0) {
        ReportFailure(file.error);
        return;
    }
    if (file.replacedLink) {
        Log::ErrorF("analytics: ", s.path, " was a symbolic link: it is removed (what it pointed to is left alone) and a new file begins");
    }
    bool ok = (!EndsMidLine(file.fd) || WriteAll(file.fd, "\n")) && WriteAll(file.fd, line);
    std::string why = ok ? "" : std::strerror(errno);
    if (::close(file.fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) ReportFailure(why);
}

}  // namespace

void Analytics::Open(const std::string& dataFolder, std::string_view fileName) {
    AnalyticsState& s = State();
    s.path = (std::filesystem::path(dataFolder) / std::string(fileName)).string();
    s.sessionId = NewSessionId();
    s.events.clear();
    s.failureLogged = false;
    Log::InfoF("analytics: session ", s.sessionId, ", events appended to ", s.path);
}

void Analytics::Close() { State().path.clear(); }

bool Analytics::IsOpen() { return !State().path.empty(); }

void Analytics::ReportEvent(std::string_view text) {
    AnalyticsState& s = State();
    s.events.emplace_back(text);
    if (s.path.empty()) return;
    const nlohmann::json record = {
        {"time", FormatDateTime(std::chrono::system_clock::now())},
        {"session", s.sessionId},
        {"text", std::string(text)},
    };
    // An invalid UTF-8 text is written with replacement characters rather than refused:
    // the event still counts.
    Append(record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

const std::vector<std::string>& Analytics::Events() { return State().events; }

const std::string& Analytics::SessionId() { return State().sessionId; }

}  // namespace mi

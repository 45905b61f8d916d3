#pragma once
// The diagnostic log: information and error lines to stderr and to log.txt in the data
// folder. Never shown to the player. Error lines are also kept in memory so the driver
// and the tests can see what went wrong. Debug lines are written only when asked for
// (--log-debug): some come on every cut of a fight, and would bury the lines that matter.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace mi {

class Log {
public:
    static void Info(std::string_view line);
    // What only someone chasing a fault wants: an operation that ran with nothing to do yet,
    // the boss's health after each cut. Dropped unless SetDebug(true).
    static void Debug(std::string_view line);
    static void SetDebug(bool on);
    static void Error(std::string_view line);

    // Streams every argument into one line: Log::InfoF("MainVolume ", 0.5f).
    template <class... Args>
    static void InfoF(const Args&... args) { Info(Join(args...)); }
    template <class... Args>
    static void ErrorF(const Args&... args) { Error(Join(args...)); }

    // Also write every line to this file (appended); an empty path stops file output. The
    // file is kept under kMaxFileBytes: past that it becomes "<path>.1" (replacing the one
    // older file kept) and a new file begins, at the next launch or mid-run alike.
    static void SetFile(const std::string& path);
    static constexpr long kMaxFileBytes = 1024 * 1024;
    // The latest kKeptErrors lines at error level since start (or since ClearErrors).
    static const std::vector<std::string>& Errors();
    static constexpr size_t kKeptErrors = 100;
    // A longer line keeps its start and says how much was cut: a line may quote what came
    // from outside (a file name, a request), and that must not fill the log or the memory.
    static constexpr size_t kMaxLineBytes = 2000;
    static void ClearErrors();
    // Keep stderr quiet (benchmarks, tests that expect errors).
    static void SetQuiet(bool quiet);

private:
    template <class... Args>
    static std::string Join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

}  // namespace mi

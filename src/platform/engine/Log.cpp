#include "platform/engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace mi {
namespace {

struct LogState {
    std::ofstream file;
    std::vector<std::string> errors;
    bool quiet = false;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(const char* level, std::string_view line) {
    LogState& s = State();
    if (!s.quiet) {
        std::cerr << level << ' ' << line << '\n';
    }
    if (s.file.is_open()) {
        s.file << level << ' ' << line << '\n';
        s.file.flush();
    }
}

}  // namespace

void Log::Info(std::string_view line) { Write("[info]", line); }

void Log::Error(std::string_view line) {
    State().errors.emplace_back(line);
    Write("[error]", line);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

const std::vector<std::string>& Log::Errors() { return State().errors; }
void Log::ClearErrors() { State().errors.clear(); }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace mi

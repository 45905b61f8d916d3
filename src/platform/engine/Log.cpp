#include "platform/engine/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <system_error>

namespace mi {
namespace {

struct LogState {
    // Lines come from the main thread and from workers (the audio device opens on one while
    // the window opens); one line is written whole before the next begins.
    std::recursive_mutex lock;
    std::ofstream file;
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

// Whether the file's last byte is something other than a line end: a run that died in the
// middle of a line, or a writer that was not this log.
bool EndsMidLine(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    return in.get() != '\n';
}

// Opens s.path for appending, first moving a full file to "<path>.1". A file left cut in
// the middle of a line gets its line end first, so this launch's first line stands alone.
void OpenFile(LogState& s) {
    if (s.file.is_open()) s.file.close();
    std::error_code ec;
    const auto size = std::filesystem::file_size(s.path, ec);
    if (!ec && size >= static_cast<std::uintmax_t>(Log::kMaxFileBytes)) {
        std::filesystem::rename(s.path, s.path + ".1", ec);
    }
    const bool repair = EndsMidLine(s.path);
    s.file.open(s.path, std::ios::app);
    if (repair && s.file.is_open()) s.file << '\n';
    s.fileBytes = static_cast<long>(s.file.is_open() ? std::filesystem::file_size(s.path, ec) : 0);
    if (ec) s.fileBytes = 0;
}

void Write(const char* level, std::string_view line) {
    LogState& s = State();
    const std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (!s.quiet) {
        std::cerr << level << ' ' << line << '\n';
    }
    if (s.file.is_open()) {
        s.file << level << ' ' << line << '\n';
        s.file.flush();
        s.fileBytes += static_cast<long>(std::char_traits<char>::length(level) + line.size() + 2);
        if (s.fileBytes >= Log::kMaxFileBytes) OpenFile(s);
    }
}

}  // namespace

namespace {

std::string Capped(std::string_view line) {
    if (line.size() <= Log::kMaxLineBytes) return std::string(line);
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
    if (s.file.is_open()) s.file.close();
    s.path = path;
    if (!path.empty()) OpenFile(s);
}

const std::vector<std::string>& Log::Errors() { return State().errors; }
void Log::ClearErrors() {
    const std::lock_guard<std::recursive_mutex> guard(State().lock);
    State().errors.clear();
}
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
void Log::SetDebug(bool on) { State().debug = on; }

}  // namespace mi

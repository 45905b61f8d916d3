/*
 * Sends each log line to stderr, unless quiet, and to an optional file, all through one
 * process-wide state made on first use. The public calls cap the line, then Write adds the level
 * and counts the bytes it puts in the file. When that count reaches the limit, OpenFile moves the
 * full file aside and starts a new one.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <fstream>
#include <iostream>

namespace mi {
namespace {

struct LogState {
    std::ofstream file;
    std::string path;
    long fileBytes = 0;
    std::vector<std::string> errors;
    bool quiet = false;
};

LogState& State() {
    static LogState state;
    return state;
}

// Opens s.path for appending, first moving a full file to "<path>.1".
void OpenFile(LogState& s) {
    if (s.file.is_open()) s.file.close();
    std::error_code ec;
    const auto size = std::filesystem::file_size(s.path, ec);
    if (!ec && size >= static_cast<std::uintmax_t>(Log::kMaxFileBytes)) {
        std::filesystem::rename(s.path, s.path + ".1", ec);
    }
    s.file.open(s.path, std::ios::app);
    // Appending continues an existing file, so the count starts from its present size.
    s.fileBytes = static_cast<long>(s.file.is_open() ? std::filesystem::file_size(s.path, ec) : 0);
    if (ec) s.fileBytes = 0;
}

void Write(const char* level, std::string_view line) {
    LogState& s = State();
    if (!s.quiet) {
        std::cerr << level << ' ' << line << '\n';
    }
    if (s.file.is_open()) {
        s.file << level << ' ' << line << '\n';
        s.file.flush();
        // The 2 is the space and the newline: level "[info]" with a 10-byte line counts 18.
        s.fileBytes += static_cast<long>(std::char_traits<char>::length(level) + line.size() + 2);
        if (s.fileBytes >= Log::kMaxFileBytes) OpenFile(s);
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
void Log::Debug(std::string_view line) { Write("[debug]", Capped(line)); }

void Log::Error(std::string_view line) {
    std::vector<std::string>& errors = State().errors;
    // With 100 lines kept, one is dropped from the front, so the push brings the list back to 100.
    if (errors.size() >= kKeptErrors) errors.erase(errors.begin(), errors.begin() + (errors.size() - kKeptErrors + 1));
    errors.push_back(Capped(line));
    Write("[error]", errors.back());
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    s.path = path;
    if (!path.empty()) OpenFile(s);
}

const std::vector<std::string>& Log::Errors() { return State().errors; }
void Log::ClearErrors() { State().errors.clear(); }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace mi

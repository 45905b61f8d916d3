#pragma once
// A fresh folder per test, removed afterwards, and small file helpers for the store tests.

#include <dirent.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"

namespace mi::test {

class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/mi-store-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

    // Names in the folder that start with `prefix`, sorted.
    std::vector<std::string> Names(std::string_view prefix = "") const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Whether some error line since the last ClearErrors contains every one of `parts`.
inline bool ErrorLogged(std::initializer_list<std::string_view> parts) {
    for (const std::string& line : Log::Errors()) {
        bool all = true;
        for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

inline std::string AllErrors() {
    std::ostringstream out;
    for (const std::string& line : Log::Errors()) out << line << '\n';
    return out.str();
}

// Errors are expected in these tests; keep them off the terminal but still recorded.
class QuietLog {
public:
    QuietLog() {
        Log::SetQuiet(true);
        Log::ClearErrors();
    }
    ~QuietLog() {
        Log::SetQuiet(false);
        Log::ClearErrors();
    }
};

}  // namespace mi::test

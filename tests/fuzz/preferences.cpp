// The preferences through their files: any bytes under prefs.json (and any beside it under
// prefs.json.bak) open without a crash, the game's key reads as an int or its default, and
// the next write leaves a file that opens cleanly with the value just set.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/store/Preferences.h"

namespace {

std::string& Folder() {
    static std::string folder = [] {
        // On a memory file system where there is one: every write is fsync'ed, and a disk
        // would hold a run to some dozens of inputs a second.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "mi-fuzz-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern;
    }();
    return folder;
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mi;
    const std::string& folder = Folder();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry, ec);
    // The first byte picks whether a backup lies beside the file: the rest, split, is both.
    const std::string bytes = fuzz::Bytes(data, size);
    const bool withBackup = !bytes.empty() && (bytes[0] & 1);
    const size_t half = bytes.size() / 2;
    Write(folder + "/prefs.json", withBackup ? bytes.substr(1, half) : bytes);
    if (withBackup) Write(folder + "/prefs.json.bak", bytes.substr(1 + half));

    Preferences::Open(folder);
    const int shape = Preferences::GetInt("screenSize", 0);
    Preferences::SetInt("screenSize", shape + 1);
    fuzz::Require(Preferences::Close(), "the preferences write after any file");
    Preferences::Open(folder);
    fuzz::Require(Preferences::GetInt("screenSize", -12345) == shape + 1, "the value just written reads back");
    Preferences::Abandon();
    Log::ClearErrors();
    return 0;
}

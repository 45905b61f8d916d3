/*
 * Parses JSON files and passes the sections of a --config file on to the override store. Both
 * public functions go through one parser, which logs a failure and returns no value, so a missing
 * or malformed file reaches them without an exception. A data file then becomes an empty object,
 * while a --config file makes the call return false.
 */
#include "app/config/ConfigFile.h"

#include <fstream>
#include <optional>

#include "app/config/ConfigOverrides.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace mi {
namespace {

// Parsed, or nullopt after one error line naming the file.
std::optional<nlohmann::json> ParseJsonFile(const std::filesystem::path& path, const std::string& shownName) {
    std::ifstream in(path);
    if (!in) {
        Log::ErrorF(shownName, ": cannot open ", path.string(), "; using the defaults");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        Log::ErrorF(shownName, ": not valid JSON (", e.what(), "); using the defaults");
        return std::nullopt;
    }
}

}  // namespace

nlohmann::json ReadConfigFile(const std::string& name) {
    std::optional<nlohmann::json> data = ParseJsonFile(Resources::Root() / "config" / name, name);
    // Only a file that failed to open or parse becomes an empty object; one that holds, say, a
    // list comes back as that list.
    return data ? std::move(*data) : nlohmann::json::object();
}

bool ApplyConfigFile(const std::filesystem::path& file) {
    const std::string shown = "--config " + file.string();
    std::optional<nlohmann::json> data = ParseJsonFile(file, shown);
    if (!data) return false;
    if (!data->is_object()) {
        Log::ErrorF(shown, ": expected an object with \"settings\" and \"main_scene\" sections; ignored");
        return false;
    }
    bool used = false;
    for (auto& [section, patch] : data->items()) {
        // JSON has no comments, so a key such as "_note" can hold a remark: it is passed over
        // without an error line and does not count as used.
        if (!section.empty() && section[0] == '_') continue;
        if (!patch.is_object()) {
            Log::ErrorF(shown, ": section ", section, " must be an object; ignored");
            continue;
        }
        if (!TakesOverrides(section)) {
            Log::ErrorF(shown, ": unknown section ", section, " (expected settings or main_scene); ignored");
            continue;
        }
        SetOverrides(section, patch);
        used = true;
    }
    // A file with no sections gives false, but {"settings": {}} gives true, since an empty section
    // still replaces the earlier overrides.
    return used;
}

}  // namespace mi

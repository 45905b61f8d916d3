/*
 * Keeps one merge patch per file stem in a single map shared by the whole process, and lays it
 * over the file's data when that is read. The file is read afresh by each call, so a patch set
 * between two reads shows in the second.
 */
#include "app/config/ConfigOverrides.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "app/config/ConfigFile.h"

namespace mi {
namespace {

constexpr std::array<std::string_view, 2> kOverridable = {"settings", "main_scene"};

// Built on first use; std::less<> lets find take a string_view without making a string.
std::map<std::string, nlohmann::json, std::less<>>& AllOverrides() {
    static std::map<std::string, nlohmann::json, std::less<>> patches;
    return patches;
}

}  // namespace

bool TakesOverrides(std::string_view file) {
    return std::find(kOverridable.begin(), kOverridable.end(), file) != kOverridable.end();
}

void SetOverrides(std::string_view file, nlohmann::json patch) {
    auto& patches = AllOverrides();
    if (auto it = patches.find(file); it != patches.end()) {
        it->second = std::move(patch);
    } else {
        patches.emplace(std::string(file), std::move(patch));
    }
}

const nlohmann::json& Overrides(std::string_view file) {
    static const nlohmann::json none = nlohmann::json::object();
    const auto& patches = AllOverrides();
    auto it = patches.find(file);
    return it == patches.end() ? none : it->second;
}

nlohmann::json ReadOverriddenConfigFile(std::string_view file) {
    nlohmann::json data = ReadConfigFile(std::string(file) + ".json");
    // A null in the patch removes a key: {"a":1,"b":2} patched with {"a":null,"b":3} gives
    // {"b":3}. An empty patch is skipped because merging it would turn data that is not an object
    // into an empty object.
    if (const nlohmann::json& patch = Overrides(file); !patch.empty()) data.merge_patch(patch);
    return data;
}

}  // namespace mi

#pragma once
// What is laid over the data files of assets/config from their next read on: the sections of
// a --config file, the address flags, a test's values. One merge patch (RFC 7386) per file
// that takes them, named by the file's stem ("settings" for settings.json).

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mi {

// The files a --config file may hold a section for: "settings" and "main_scene".
bool TakesOverrides(std::string_view file);

// Replaces the file's overrides; an empty object takes them away.
void SetOverrides(std::string_view file, nlohmann::json patch);
// The file's overrides, an empty object when there are none.
const nlohmann::json& Overrides(std::string_view file);

// assets/config/<file>.json with its overrides patched in. A missing or unreadable file is
// reported and gives an empty object under the overrides, so every other value keeps its
// default.
nlohmann::json ReadOverriddenConfigFile(std::string_view file);

}  // namespace mi

#pragma once
// The data files under assets/config, and the --config file laid over them.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace mi {

// assets/config/<name> as JSON. A missing or unreadable file is reported and gives an empty
// object, so every value keeps its default.
nlohmann::json ReadConfigFile(const std::string& name);

// A --config file: one object whose sections are merge patches over the files of the same
// name, {"settings": {...}, "main_scene": {...}}. Each section replaces the overrides of its
// file; an unknown section or a file that is not such an object is reported and changes
// nothing. False when the file gave nothing usable.
bool ApplyConfigFile(const std::filesystem::path& file);

}  // namespace mi

#pragma once
// A window file (assets/ui/<name>.json) read into one plain tree of nodes. Files stay short
// with two shorthands, expanded here before anything is built:
//
//   "templates": { "row": { ...node... } }   parts of the file used more than once;
//                                             a template's "defaults" give its ${...}
//                                             values its users may leave out
//   { "use": "row", "with": { "icon": "icon:speed" }, "name": "row0" }
//                                             a template copy; its own keys win, and
//                                             "addChildren" adds nodes to the template's
//   { "repeat": 5, ...node... }              five copies of this child, ${i} = 0..4
//   { "repeat": [ {"icon": "a"}, {"icon": "b"} ], ... }
//                                             one copy per entry, ${i} and the entry's keys
//   { "repeat": "${ranks}", ... }             a count the scene passes in
//
// "${name}" alone in a string becomes that value with its type (so "arg": "${i}" is a
// number, and "children": "${content}" takes a list of nodes); inside a longer string it is
// written into the text ("bonusPriceTexts[${i}]").
//
// assets/ui/templates.json holds templates every window file may use (the window frame);
// a file's own template of the same name wins.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace mi {

// The root node of the expanded file, or nullopt when the file is missing, unreadable or
// has no "root" object (reported). `vars` are the values the scene passes to ${...}.
std::optional<nlohmann::json> LoadWindowFile(const std::string& fileName,
                                             const nlohmann::json& vars = nlohmann::json::object());

inline constexpr const char* kSharedTemplatesFile = "templates.json";

// The same for a parsed document; `fileName` prefixes every report.
std::optional<nlohmann::json> ExpandWindow(const nlohmann::json& document, const std::string& fileName,
                                           const nlohmann::json& vars = nlohmann::json::object(),
                                           const nlohmann::json& sharedTemplates = nlohmann::json::object());

}  // namespace mi

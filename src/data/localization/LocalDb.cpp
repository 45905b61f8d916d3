/*
 * Builds the text dictionary in two passes: it gathers the .json paths of a folder, then parses
 * each one whose stem ParseLanguage accepts into the map for that code. Problems found in a file
 * are logged and passed over, so one bad file does not cost the others. Lookups use find on a
 * const object, so asking for an unknown language or id adds no entry.
 */
#include "data/localization/LocalDb.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/localization/Languages.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace mi {
namespace {

void LoadFile(const std::filesystem::path& path, std::map<std::string, std::string>& texts) {
    const std::string name = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    nlohmann::json doc;
    try {
        // A file that could not be opened ends up in the catch too, since parsing a stream with
        // nothing to read throws.
        doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        Log::ErrorF("localization: ", name, " is not valid JSON (", e.what(), "); its language shows text ids");
        return;
    }
    if (!doc.is_object()) {
        Log::ErrorF("localization: ", name, " is not one object of text id to text; its language shows text ids");
        return;
    }
    for (const auto& [id, text] : doc.items()) {
        if (id.starts_with("_")) continue;
        if (!text.is_string()) {
            Log::ErrorF("localization: ", name, ": \"", id, "\" is ", text.type_name(), ", not text; it shows its id");
            continue;
        }
        texts[id] = text.get<std::string>();
    }
}

}  // namespace

LocalDb LocalDb::Load(const std::filesystem::path& folder) {
    LocalDb db;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With ec passed, a folder that cannot be opened gives an empty range instead of throwing; the
    // check after the loop reports it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (ec) {
        Log::ErrorF("localization: cannot read ", folder.string(), " (", ec.message(), "); every text shows its id");
        return db;
    }
    // Directory order is unspecified, so sorting keeps the load and log order repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string code = path.stem().string();
        if (!ParseLanguage(code)) {
            Log::ErrorF("localization: ", path.filename().string(), " is named after no language code; skipped");
            continue;
        }
        // The [] creates the language's map before the file is read, so a rejected file leaves an
        // empty map and GetLocal falls back to the id.
        LoadFile(path, db.local[code]);
    }
    return db;
}

std::filesystem::path LocalDb::DefaultFolder() { return Resources::Root() / "localization"; }

std::string LocalDb::GetLocal(const std::string& lang, const std::string& id) const {
    const auto language = local.find(lang);
    if (language == local.end()) return id;
    const auto text = language->second.find(id);
    return text == language->second.end() ? id : text->second;
}

bool LocalDb::Has(const std::string& lang, const std::string& id) const {
    const auto language = local.find(lang);
    return language != local.end() && language->second.count(id) != 0;
}

}  // namespace mi

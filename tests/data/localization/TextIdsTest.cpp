// Every text the game can show exists in every language it offers, with the same
// placeholders. The ids are gathered where they are written, so a new window or a new
// TextId in the code is checked without editing this test:
//   - the code: the literal of every TextId("...") in src/ (comment lines aside);
//   - the windows: every "id" (or "textId") of a "label" in the files under assets/ui/, as
//     the game expands them;
//   - the element names: "ELEMENT" + rank for every rank the scene has;
//   - and every id any offered language has, so one translation cannot fall behind another.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/windows/WindowFile.h"
#include "data/localization/LocalDb.h"
#include "data/localization/TextFormat.h"
#include "platform/engine/Resources.h"

namespace mi {
namespace {

namespace fs = std::filesystem;
using IdSources = std::map<std::string, std::set<std::string>>;  // id -> where it is used

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

nlohmann::json ReadJson(const fs::path& path) {
    try {
        return nlohmann::json::parse(ReadText(path));
    } catch (const std::exception& e) {
        ADD_FAILURE() << path << " is not valid JSON: " << e.what();
        return nlohmann::json::object();
    }
}

void CodeIds(IdSources& ids) {
    const fs::path src = Resources::Root().parent_path() / "src";
    const std::regex mark(R"re(TextId\("([^"\\]+)"\))re");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::istringstream lines(ReadText(entry.path()));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            const size_t first = line.find_first_not_of(" \t");
            if (first != std::string::npos && line.compare(first, 2, "//") == 0) continue;
            for (std::sregex_iterator m(line.begin(), line.end(), mark), end; m != end; ++m) {
                ids[(*m)[1].str()].insert(fs::relative(entry.path(), src).string() + ":" + std::to_string(number));
            }
        }
    }
}

void LabelIds(const nlohmann::json& node, const std::string& file, IdSources& ids) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "label" && value.is_object()) {
                for (const char* idKey : {"id", "textId"}) {
                    if (!value.contains(idKey) || !value[idKey].is_string()) continue;
                    ids[value[idKey].get<std::string>()].insert(file);
                }
            }
            LabelIds(value, file, ids);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) LabelIds(value, file, ids);
    }
}

// The window files as the game builds them: templates applied and repeats unrolled, so an id
// made of a template's value ("UPGRADE_NAME_${i}") is checked as every id it becomes.
void WindowIds(IdSources& ids, size_t ranks) {
    const fs::path ui = Resources::Root() / "ui";
    if (!fs::exists(ui)) return;
    const nlohmann::json vars = {{"ranks", ranks}};
    for (const auto& entry : fs::recursive_directory_iterator(ui)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = fs::relative(entry.path(), ui).string();
        // The style and the shared templates are no windows of their own.
        if (!ReadJson(entry.path()).contains("root")) continue;
        std::optional<nlohmann::json> window = LoadWindowFile(name, vars);
        ASSERT_TRUE(window.has_value()) << "assets/ui/" << name << " does not expand";
        LabelIds(*window, "assets/ui/" + name, ids);
    }
}

struct SceneLanguages {
    std::vector<std::string> offered;
    size_t ranks = 0;
};

SceneLanguages ReadScene() {
    const nlohmann::json scene = ReadJson(Resources::Root() / "config" / "main_scene.json");
    SceneLanguages s;
    if (scene.contains("languageManager")) {
        for (const auto& code : scene["languageManager"].value("languages", nlohmann::json::array())) {
            s.offered.push_back(code.get<std::string>());
        }
    }
    s.ranks = scene.value("itemSprites", nlohmann::json::array()).size();
    return s;
}

TEST(TextIdsTest, EveryIdTheGameUsesIsInEveryOfferedLanguageWithTheSamePlaceholders) {
    const SceneLanguages scene = ReadScene();
    ASSERT_FALSE(scene.offered.empty()) << "main_scene.json offers no language";
    ASSERT_GT(scene.ranks, 0u);
    const LocalDb db = LocalDb::Load(LocalDb::DefaultFolder());

    IdSources ids;
    CodeIds(ids);
    WindowIds(ids, scene.ranks);
    ASSERT_FALSE(ids.empty()) << "no TextId in src/ and no label id under assets/ui/: the scan is broken";
    for (size_t r = 0; r < scene.ranks; ++r) ids["ELEMENT" + std::to_string(r)].insert("the scene's ranks");
    for (const std::string& code : scene.offered) {
        ASSERT_TRUE(db.local.count(code)) << "assets/localization/" << code << ".json is missing";
        for (const auto& [id, text] : db.local.at(code)) ids[id].insert(code + ".json");
    }

    const std::string& first = scene.offered.front();
    for (const auto& [id, where] : ids) {
        std::string usedIn;
        for (const std::string& w : where) usedIn += " " + w;
        for (const std::string& code : scene.offered) {
            if (!db.Has(code, id)) {
                ADD_FAILURE() << code << ".json has no \"" << id << "\" (used in" << usedIn << ")";
                continue;
            }
            EXPECT_FALSE(db.GetLocal(code, id).empty()) << code << ": \"" << id << "\" is empty";
            if (db.Has(first, id)) {
                EXPECT_EQ(Placeholders(db.GetLocal(code, id)), Placeholders(db.GetLocal(first, id)))
                    << code << ": \"" << id << "\" has other placeholders than in " << first;
            }
        }
    }
}

// A bottom button names the window it opens with the same word (a French verb for its noun
// is the same word): a player who pressed "Прокачка" should not land in "Покращення".
TEST(TextIdsTest, EachBottomButtonNamesTheWindowItOpens) {
    const SceneLanguages scene = ReadScene();
    const LocalDb db = LocalDb::Load(LocalDb::DefaultFolder());
    const std::pair<const char*, const char*> pairs[] = {
        {"BUTTON_UPGRADES", "UPGRADES_TITLE"},
        {"BUTTON_BOOSTERS", "BOOSTERS_TITLE"},
        {"BUTTON_COLLECTION", "COLLECTION_TITLE"},
        {"BUTTON_PROFILE", "PROFILE_TITLE"},
    };
    // Letters, not bytes: a Cyrillic letter takes two.
    auto letters = [](std::string_view s) {
        size_t n = 0;
        for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    };
    for (const std::string& code : scene.offered) {
        for (const auto& [button, title] : pairs) {
            const std::string b = db.GetLocal(code, button), t = db.GetLocal(code, title);
            size_t same = 0;
            while (same < b.size() && same < t.size() && b[same] == t[same]) ++same;
            const size_t needed = std::min<size_t>({6, letters(b), letters(t)});
            EXPECT_GE(letters(std::string_view(b).substr(0, same)), needed)
                << code << ": the button \"" << b << "\" opens \"" << t << "\"";
        }
    }
}

}  // namespace
}  // namespace mi

// A window file's shorthands expand into the plain tree the builder makes objects of, and a
// file that misuses them is reported without losing the rest of the window.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/windows/WindowFile.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

using json = nlohmann::json;

// The log is static state shared by every test in the process, so each test starts with an empty
// error list. Quiet mode still records errors, which is why Logged can find them afterwards, and
// TearDown switches it off for the tests that follow.
class WindowFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
    }
    void TearDown() override { Log::SetQuiet(false); }

    // Folds "no window" into a json null, so a test has to assert is_object() before it indexes
    // the result: the roots are const, and operator[] on a const json does not check for a missing
    // key.
    json Expand(const json& document, const json& vars = json::object(), const json& shared = json::object()) {
        std::optional<json> root = ExpandWindow(document, "test.json", vars, shared);
        return root ? *root : json(nullptr);
    }

    // Matches any part of a recorded line, so a test names just the words that matter to it and
    // not the file or node the message mentions.
    static bool Logged(const std::string& text) {
        for (const std::string& line : Log::Errors()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// Two copies of one template are compared: row0 gives only i, row1 also gives a color, a rect of
// its own and an extra child. A string that is nothing but a placeholder takes the value with its
// type, so "${i}" becomes the number 0, while "${i} coins" is built as text and gives "1 coins"
// for row1.
TEST_F(WindowFileTest, TemplateCopiesTakeTheirValuesKeepTheirTypesAndLetTheUserWin) {
    const json doc = json::parse(R"({
      "templates": {
        "row": {
          "defaults": {"color": "green"},
          "rect": {"size": [100, 50]},
          "image": {"color": "${color}"},
          "button": {"op": "Shop.Buy", "arg": "${i}"},
          "children": [{"name": "price[${i}]", "label": {"text": "${i} coins"}}]
        }
      },
      "root": {"name": "shop", "children": [
        {"use": "row", "name": "row0", "with": {"i": 0}},
        {"use": "row", "name": "row1", "with": {"i": 1, "color": "red"}, "rect": {"size": [7, 7]},
         "addChildren": [{"name": "extra"}]}
      ]}
    })");
    const json root = Expand(doc);
    ASSERT_TRUE(root.is_object());
    const json& rows = root["children"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["name"], "row0");
    EXPECT_EQ(rows[0]["image"]["color"], "green");       // the template's default
    EXPECT_EQ(rows[0]["button"]["arg"], 0);              // a number, not "0"
    EXPECT_EQ(rows[0]["children"][0]["name"], "price[0]");
    EXPECT_EQ(rows[1]["image"]["color"], "red");         // the user's value over the default
    EXPECT_EQ(rows[1]["rect"]["size"], json::array({7, 7}));  // the user's own key over the template's
    EXPECT_EQ(rows[1]["children"][0]["label"]["text"], "1 coins");
    EXPECT_EQ(rows[1]["children"][1]["name"], "extra");  // added after the template's children
    EXPECT_FALSE(rows[0].contains("use"));
    EXPECT_FALSE(rows[0].contains("defaults"));
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(WindowFileTest, RepeatsUnrollByCountByListAndByAValueTheScenePasses) {
    const json doc = json::parse(R"({"root": {"name": "grid", "children": [
        {"repeat": 3, "name": "cell[${i}]"},
        {"repeat": [{"icon": "a"}, {"icon": "b"}], "name": "icon${i}", "image": {"sprite": "${icon}"}},
        {"repeat": "${ranks}", "name": "rank[${i}]"}
    ]}})");
    // The copies lie in the order of their sources: cells at 0 to 2, icons at 3 and 4, ranks at 5
    // to 8. So index 4 is the second icon, where i is 1, and index 8 is the fourth rank, where i
    // is 3. A list repeat supplies both i and the keys of its entry.
    const json root = Expand(doc, {{"ranks", 4}});
    const json& children = root["children"];
    ASSERT_EQ(children.size(), 3u + 2u + 4u);
    EXPECT_EQ(children[2]["name"], "cell[2]");
    EXPECT_EQ(children[4]["name"], "icon1");
    EXPECT_EQ(children[4]["image"]["sprite"], "b");
    EXPECT_EQ(children[8]["name"], "rank[3]");
    EXPECT_FALSE(children[0].contains("repeat"));
}

TEST_F(WindowFileTest, SharedTemplatesFillASlotAndTheFilesOwnTemplateOfTheSameNameWins) {
    const json shared = json::parse(R"({
      "frame": {"name": "frame", "children": [{"name": "body", "children": "${content}"}]},
      "button": {"image": {"color": "shared"}}
    })");
    const json doc = json::parse(R"({
      "templates": {"button": {"image": {"color": "own"}}},
      "root": {"use": "frame", "name": "win", "with": {"content": [{"use": "button", "name": "ok"}]}}
    })");
    // The list given as content replaces the whole "${content}" string, and the nodes in it are
    // expanded in their turn. The "button" inside the slot must come from the file's own templates
    // even though the frame around it is a shared one.
    const json root = Expand(doc, json::object(), shared);
    ASSERT_TRUE(root.is_object());
    const json& body = root["children"][0];
    EXPECT_EQ(body["name"], "body");
    ASSERT_EQ(body["children"].size(), 1u);
    EXPECT_EQ(body["children"][0]["name"], "ok");
    EXPECT_EQ(body["children"][0]["image"]["color"], "own");
}

// One faulty document and its outcome: a text that must appear in the log, and how much of the
// window survives. what only labels a failure.
struct BadFile {
    const char* what;
    const char* document;
    const char* logged;
    size_t childrenLeft;  // of the root, after the bad part is left out
};

class WindowFileMistakes : public WindowFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(WindowFileMistakes, AreReportedAndOnlyTheBadPartIsLeftOut) {
    const BadFile& bad = GetParam();
    const json root = Expand(json::parse(bad.document));
    ASSERT_TRUE(root.is_object()) << bad.what;
    // A root without "children" counts as zero, so the case whose children are no list passes if
    // the key is dropped or left empty, but not if the object is kept, since its one member would
    // count as 1.
    const size_t children = root.contains("children") ? root["children"].size() : 0;
    EXPECT_EQ(children, bad.childrenLeft) << bad.what;
    EXPECT_TRUE(Logged(bad.logged)) << bad.what << ": expected a line with '" << bad.logged << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFileMistakes,
    ::testing::Values(
        BadFile{"unknown template", R"({"root": {"name": "r", "children": [{"use": "nope"}, {"name": "ok"}]}})",
                "'use' names no template", 1},
        BadFile{"a repeat too large to be meant",
                R"({"root": {"name": "r", "children": [{"repeat": 100000, "name": "x"}, {"name": "ok"}]}})",
                "'repeat' must be a count", 1},
        BadFile{"a value nobody gives",
                R"({"root": {"name": "r", "children": [{"name": "x${missing}"}]}})", "no value for ${missing}", 1},
        BadFile{"a template used inside itself",
                R"({"templates": {"t": {"name": "t", "children": [{"use": "t"}]}},
                    "root": {"name": "r", "children": [{"use": "t"}]}})",
                "nested more than", 1},
        BadFile{"children that are no list", R"({"root": {"name": "r", "children": {"name": "x"}}})",
                "'children' must be a list", 0}));

TEST_F(WindowFileTest, AFileWithoutARootBuildsNoWindow) {
    // Calls ExpandWindow directly, because Expand would turn the empty optional into a null and
    // hide the difference being tested.
    EXPECT_FALSE(ExpandWindow(json::parse(R"({"templates": {}})"), "test.json").has_value());
    EXPECT_TRUE(Logged("needs a \"root\" node"));
}

}  // namespace
}  // namespace mi

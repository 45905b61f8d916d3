// The art and the element names shipped with the game: a reader that keeps its defaults on
// bad input, and data files that give every rank a picture and a name in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/SettingsAudit.h"
#include "platform/sdl/ArtConfig.h"

namespace mi::sdl {
namespace {

// Tests the art config reader on small bad inputs, then checks the shipped JSON files against one
// another: the art, the main scene and the language files. Problems in the art show up in Log's
// error list, which the fixture empties before each test. The number of ranks is counted from the
// "element:N" keys in the art, so a rank added there also needs a name in each language listed
// below.
nlohmann::json ReadJson(const std::string& relative) {
    std::ifstream in(Resources::Root() / relative);
    // Names the file before parse throws on it; the parse error alone would not say which one was
    // missing.
    EXPECT_TRUE(in.good()) << relative;
    return nlohmann::json::parse(in);
}

class ArtDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
    }
    void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(ArtDataTest, HexColoursParseAndEverythingElseIsRefused) {
    EXPECT_EQ(ParseHexColor("#FF8000"), Color::Rgba(255, 128, 0));
    // Lower-case digits are accepted, and with eight digits the last pair is alpha: 80 in hex is
    // 128.
    EXPECT_EQ(ParseHexColor("#ff800080"), Color::Rgba(255, 128, 0, 128));
    // In turn: empty, no leading #, five digits, letters that are not hex, seven digits, and a
    // colour name.
    for (const char* bad : {"", "FF8000", "#FF800", "#GG8000", "#FF80000", "red"}) {
        EXPECT_FALSE(ParseHexColor(bad).has_value()) << bad;
    }
}

TEST_F(ArtDataTest, BadEntriesAreReportedWithTheirPathAndSkippedOrDefaulted) {
    const auto doc = nlohmann::json::parse(R"({
        "fonts": {"regular": 12},
        "emoji": [
            {"size": 4, "art": {"element:0": "🪙", "element:1": 5}},
            {"art": {"element:0": "💎"}},
            "not a group"
        ],
        "shapes": {
            "tile:usual": {"kind": "hexagon", "size": 128, "top": "blue", "slice": 70},
            "ui:pill": {"kind": "round", "size": 5000, "slice": -5},
            "ui:panel": {"width": 1e20, "height": 64, "shadow": 0.3, "shadowBlur": 1e9,
                         "shadowOffset": -1e12, "radius": -4, "rimWidth": 6}
        }
    })");
    const ArtConfig cfg = ArtConfig::FromJson(doc);
    const ArtConfig defaults;
    EXPECT_EQ(cfg.regularFont, defaults.regularFont);
    ASSERT_EQ(cfg.emoji.size(), 1u);  // the number, the duplicate and the string are skipped
    EXPECT_EQ(cfg.emoji[0].text, "🪙");
    EXPECT_EQ(cfg.emoji[0].size, 160);  // a size of 4 is refused
    ASSERT_EQ(cfg.shapes.size(), 3u);  // in key order: tile:usual, ui:panel, ui:pill
    EXPECT_EQ(cfg.shapes[0].kind, "round");
    EXPECT_EQ(cfg.shapes[0].slice, 0);  // a border past the middle draws stretched
    EXPECT_EQ(cfg.shapes[2].width, 96);
    EXPECT_EQ(cfg.shapes[2].slice, 0);  // and one below 0 too, as the kept art would refuse it
    // Measures no shape could have keep their defaults; the sound ones stay.
    const ShapeArt& panel = cfg.shapes[1];
    const ShapeArt shape;
    EXPECT_EQ(panel.width, shape.width);
    EXPECT_EQ(panel.height, 64);
    EXPECT_EQ(panel.shadowBlur, shape.shadowBlur);
    EXPECT_EQ(panel.shadowOffset, shape.shadowOffset);
    EXPECT_EQ(panel.radius, shape.radius);
    EXPECT_FLOAT_EQ(panel.shadow, 0.3f);
    EXPECT_EQ(panel.rimWidth, 6);

    const std::string all = [] {
        std::string s;
        for (const auto& e : Log::Errors()) s += e + "\n";
        return s;
    }();
    for (const char* path : {"fonts.regular", "emoji[0].size", "emoji[0].art.element:1",
                             "element:0' is given twice", "emoji[2]", "shapes.tile:usual.kind",
                             "shapes.tile:usual.top", "shapes.tile:usual.slice", "shapes.ui:pill size", "shapes.ui:pill.slice",
                             "shapes.ui:panel.width", "shapes.ui:panel.shadowBlur", "shapes.ui:panel.shadowOffset",
                             "shapes.ui:panel.radius"}) {
        EXPECT_NE(all.find(path), std::string::npos) << "no error naming " << path << " in:\n" << all;
    }
}

// A key nobody reads is a typing error that would quietly draw the default; a background
// colour that does not read leaves the one made from the camera's colour.
TEST_F(ArtDataTest, UnknownKeysAreReportedAndABackgroundColourIsTakenOnlyWhenItReads) {
    const ArtConfig cfg = ArtConfig::FromJson(nlohmann::json::parse(R"({
        "fonts": {"regular": "a.ttf", "bolt": "b.ttf"},
        "background": {"top": "#102030", "bottom": "blue"},
        "emoji": [{"name": "ranks", "art": {"element:0": "🪙"}, "sise": 96}],
        "shapes": {"tile:usual": {"kind": "tile", "colour": "#FFFFFF"}},
        "sounds": {}
    })"));
    EXPECT_EQ(cfg.regularFont, "a.ttf");
    EXPECT_EQ(cfg.backgroundTop, Color::Rgba(16, 32, 48));
    EXPECT_FALSE(cfg.backgroundBottom.has_value());
    ASSERT_EQ(cfg.emoji.size(), 1u);
    ASSERT_EQ(cfg.shapes.size(), 1u);
    std::vector<std::string> errors = Log::Errors();
    std::sort(errors.begin(), errors.end());
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "art.json: background.bottom is not a colour like \"#ffcc00\"; kept the default",
                          "art.json: emoji[0].sise is no key of art.json; ignored",
                          "art.json: fonts.bolt is no key of art.json; ignored",
                          "art.json: shapes.tile:usual.colour is no key of art.json; ignored",
                          "art.json: sounds is no key of art.json; ignored",
                      }));
}

// The art tables and assets/config/art.json hold the same keys (each key a group or a shape
// may have is used by one of them), and no default is a value the tables would refuse.
TEST_F(ArtDataTest, TheTablesHoldTheShippedFilesKeysAndEveryDefaultPassesItsBound) {
    {
        SettingsAudit audit;
        ArtConfig::Load();
        EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
        // The shipped art makes the world background from the camera's colour.
        EXPECT_EQ(audit.UnusedKeys(), std::vector<std::string>{"background"});
    }
    SettingsAudit audit;
    ArtConfig::FromJson(nlohmann::json::object());
    EXPECT_EQ(audit.BadDefaults(), std::vector<std::string>{});
}

// A default measure larger than a small shape is brought within it without a complaint (the
// file never gave it); one the file gives is reported and the default, within the shape, used.
TEST_F(ArtDataTest, ASmallShapeKeepsItsMeasuresInsideIt) {
    const ArtConfig cfg = ArtConfig::FromJson(nlohmann::json::parse(R"({"shapes": {
        "fx:dot": {"kind": "circle", "size": 4},
        "fx:speck": {"kind": "circle", "size": 3, "shadowBlur": 50}
    }})"));
    ASSERT_EQ(cfg.shapes.size(), 2u);
    for (const ShapeArt& s : cfg.shapes) {
        SCOPED_TRACE(s.key);
        const float side = static_cast<float>(s.width);
        EXPECT_LE(s.shadowBlur, side);
        EXPECT_LE(s.shadowOffset, side);
        EXPECT_LE(s.radius, side);
    }
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{"art.json: shapes.fx:speck.shadowBlur 50 lies outside 0..3; using 3"});
}

TEST_F(ArtDataTest, AMissingOrBrokenFileGivesNoArtAndAnError) {
    const ArtConfig missing = ArtConfig::Load("/nonexistent/art.json");
    EXPECT_TRUE(missing.emoji.empty());
    EXPECT_FALSE(Log::Errors().empty());
}

TEST_F(ArtDataTest, EveryRankHasItsOwnEmojiAndEveryEventItsPicture) {
    const ArtConfig cfg = ArtConfig::Load();
    // The streamed message is evaluated only when the check fails, and then the list has a first
    // entry.
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
    // Emoji and shapes go into one map, because a key may be served by either kind of art.
    std::map<std::string, std::string> art;
    for (const EmojiArt& e : cfg.emoji) art[e.key] = e.text;
    for (const ShapeArt& s : cfg.shapes) art[s.key] = s.kind;

    std::set<std::string> rankPictures;
    // Counts upwards from element:0 and stops at the first gap: with element:0 to element:23
    // present, ranks ends at 24. A hole among those makes the count fall short of the minimum
    // below.
    int ranks = 0;
    while (art.count("element:" + std::to_string(ranks)))
        rankPictures.insert(art["element:" + std::to_string(ranks++)]);
    EXPECT_GE(ranks, 24);
    // The set drops repeats, so two ranks with the same picture leave it smaller than the count.
    EXPECT_EQ(rankPictures.size(), static_cast<size_t>(ranks)) << "two ranks share a picture";
    for (const char* key : {"gift", "thief", "boss", "piggy", "magnet", "happy", "tile:usual", "tile:active",
                            "ui:bar_frame", "ui:bar_fill", "ui:circle", "fx:touch", "fx:merge", "fx:dot"}) {
        EXPECT_TRUE(art.count(key)) << key;
    }
    // The scene asks for the rank pictures it has; each must exist.
    const auto scene = ReadJson("config/main_scene.json");
    if (scene.contains("itemSprites")) {
        for (const auto& key : scene["itemSprites"]) EXPECT_TRUE(art.count(key.get<std::string>())) << key;
    }
}

TEST_F(ArtDataTest, EveryRankHasADistinctNameInEachLanguageInItsOwnScript) {
    const ArtConfig cfg = ArtConfig::Load();
    int ranks = 0;
    // rfind with position 0 is a starts-with test. It counts all element keys, wherever they stand
    // in the list.
    for (const EmojiArt& e : cfg.emoji) ranks += e.key.rfind("element:", 0) == 0 ? 1 : 0;
    // Cyrillic letters are two UTF-8 bytes led by 0xD0 or 0xD1.
    auto hasCyrillic = [](const std::string& s) {
        // The bytes must be unsigned: where char is signed, 0xD0 would be a negative value and
        // never match.
        for (unsigned char c : s) {
            if (c == 0xD0 || c == 0xD1) return true;
        }
        return false;
    };
    for (const char* lang : {"EN", "RU", "DE", "ES", "FR", "PT", "UK"}) {
        SCOPED_TRACE(lang);
        const auto names = ReadJson("localization/" + std::string(lang) + ".json");
        std::set<std::string> distinct;
        int named = 0;
        // Counts every ELEMENT name, including those past the last rank. The loop below can only
        // find missing names; this count finds surplus ones.
        for (const auto& [id, text] : names.items()) named += id.rfind("ELEMENT", 0) == 0 ? 1 : 0;
        for (int r = 0; r < ranks; ++r) {
            const std::string id = "ELEMENT" + std::to_string(r);
            ASSERT_TRUE(names.contains(id)) << id;
            const std::string name = names[id].get<std::string>();
            EXPECT_FALSE(name.empty()) << id;
            distinct.insert(name);
            // Works both ways: a Russian or Ukrainian name must contain a Cyrillic letter, and a
            // name in the other languages must contain none.
            EXPECT_EQ(hasCyrillic(name), std::string(lang) == "RU" || std::string(lang) == "UK") << id << " " << name;
        }
        EXPECT_EQ(distinct.size(), static_cast<size_t>(ranks));
        EXPECT_EQ(named, ranks) << "names for ranks without a picture";
    }
}

}  // namespace
}  // namespace mi::sdl

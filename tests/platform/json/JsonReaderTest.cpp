// The checked reader of every data file: typed values, paths in every complaint, unknown keys,
// the designers' notes, names given in place of values, and the voices of the file families.

#include "platform/json/JsonReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/engine/Log.h"
#include "platform/json/HexColor.h"
#include "platform/json/NameResolver.h"

namespace mi {
namespace {

using json = nlohmann::json;

// Checks what the JSON reader stores in the caller's fields and which lines it leaves in the
// shared error log. Most tests build a small document, read it inside an inner block and compare
// the log once the block has closed, because unknown keys are known only when a reader is done.
// The log is static, so the fixture silences and empties it before a test begins. Small
// stand-alone types supply the rest: a struct with a field per value type, a resolver that knows
// two names, and a voice with its own wording and limits.
class JsonRead : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
    }
    void TearDown() override { Log::SetQuiet(false); }
    // Returns a copy, so a test may sort it or clear the log without disturbing what it already
    // holds.
    static std::vector<std::string> Errors() { return Log::Errors(); }
};

// Every field of a section, each with a default no case below gives.
struct Everything {
    bool flag = true;
    int32_t whole = 7;
    float number = 1.5f;
    double big = 2.5;
    std::string text = "kept";
    Vec2 point{1, 2};
    Vec3 place{1, 2, 3};
    Color color{0.5f, 0.5f, 0.5f, 1};
    std::vector<int32_t> wholes{1, 2};
    std::vector<float> numbers{0.5f};
    std::vector<Vec2> points{{1, 1}};
    std::vector<std::string> texts{"a"};

    // Compares floats exactly, which is sound here: a refused value must leave its field
    // untouched, not write something close to the default.
    bool operator==(const Everything&) const = default;
};

// Asks for all twelve keys although a case's document holds just one. The eleven absent ones must
// stay silent, or the count of lines in the table test below would be off.
void ReadEverything(JsonReader& r, Everything& e) {
    r.Read("flag", e.flag);
    r.Read("whole", e.whole);
    r.Read("number", e.number);
    r.Read("big", e.big);
    r.Read("text", e.text);
    r.Read("point", e.point);
    r.Read("place", e.place);
    r.Read("color", e.color);
    r.Read("wholes", e.wholes);
    r.Read("numbers", e.numbers);
    r.Read("points", e.points);
    r.Read("texts", e.texts);
}

// A case fills either took or reported. The null reported pointer selects the branch that calls
// took; calling an empty std::function would throw.
TEST_F(JsonRead, EveryTypeReadsItsValueAndAWrongOneIsReportedByPathKeepingTheDefault) {
    struct Case {
        json data;
        std::function<bool(const Everything&)> took;  // the value read, for a value taken
        const char* reported;                         // the line, for a value refused
    };
    // A braced pair that starts with a string becomes an object entry, while {1, 2.5} becomes an
    // array. The whole-number cases sit on and beyond the int32 range: -2147483648 is taken,
    // 3000000000 is not. An expected line may stop before its ending, since only its beginning is
    // compared.
    const Case cases[] = {
        {{{"flag", false}}, [](const Everything& e) { return !e.flag; }, nullptr},
        {{{"whole", -2147483648LL}}, [](const Everything& e) { return e.whole == INT32_MIN; }, nullptr},
        {{{"number", -0.25}}, [](const Everything& e) { return e.number == -0.25f; }, nullptr},
        {{{"big", 1e300}}, [](const Everything& e) { return e.big == 1e300; }, nullptr},
        {{{"text", ""}}, [](const Everything& e) { return e.text.empty(); }, nullptr},
        {{{"point", {3, -4.5}}}, [](const Everything& e) { return e.point.x == 3 && e.point.y == -4.5f; }, nullptr},
        {{{"place", {0, 0, -10}}}, [](const Everything& e) { return e.place.z == -10; }, nullptr},
        {{{"color", "#FF800080"}}, [](const Everything& e) { return e.color == Color::Rgba(255, 128, 0, 128); }, nullptr},
        {{{"wholes", json::array()}}, [](const Everything& e) { return e.wholes.empty(); }, nullptr},
        {{{"numbers", {1, 2.5}}}, [](const Everything& e) { return e.numbers == std::vector<float>{1, 2.5f}; }, nullptr},
        {{{"points", {{0, 1}, {2, 3}}}}, [](const Everything& e) { return e.points.size() == 2 && e.points[1].y == 3; }, nullptr},
        {{{"texts", {"x", "y"}}}, [](const Everything& e) { return e.texts.size() == 2; }, nullptr},

        {{{"flag", 1}}, nullptr, "doc.flag: expected a bool, found a whole number; keeping the default"},
        {{{"whole", 5.5}}, nullptr, "doc.whole: expected a whole number, found a number; keeping the default"},
        {{{"whole", "7"}}, nullptr, "doc.whole: expected a whole number, found a string"},
        {{{"whole", 3000000000LL}}, nullptr, "doc.whole: 3000000000 is too large a number for its field"},
        {{{"whole", -3000000000LL}}, nullptr, "doc.whole: -3000000000 is too large a number for its field"},
        // A float holds up to 3.4e38: 1e300 would become infinity in it.
        {{{"number", 1e300}}, nullptr, "doc.number: 1e+300 is too large a number for its field; keeping the default"},
        {{{"number", nullptr}}, nullptr, "doc.number: expected a number, found null"},
        {{{"big", "2"}}, nullptr, "doc.big: expected a number, found a string"},
        {{{"text", 3}}, nullptr, "doc.text: expected a string, found a whole number"},
        {{{"point", {1, 2, 3}}}, nullptr, "doc.point: expected a list of two numbers, found a list"},
        {{{"point", {1e300, 0}}}, nullptr, "doc.point: expected a list of two numbers, found a list"},
        {{{"place", {1, 2}}}, nullptr, "doc.place: expected a list of three numbers, found a list"},
        {{{"color", "#FF80"}}, nullptr, "doc.color: expected a colour like \"#ffcc00\", found a string"},
        {{{"color", "gold"}}, nullptr, "doc.color: expected a colour like \"#ffcc00\", found a string"},
        {{{"wholes", {1, 2.5}}}, nullptr, "doc.wholes: expected a list of whole numbers, found a list"},
        {{{"numbers", {1, "2"}}}, nullptr, "doc.numbers: expected a list of numbers, found a list"},
        {{{"points", {{0, 1}, {2}}}}, nullptr, "doc.points: expected a list of [x, y] points, found a list"},
        {{{"texts", "x"}}, nullptr, "doc.texts: expected a list of strings, found a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.dump());
        // The cases share one log, so a line left from the case before would be counted against
        // this one.
        Log::ClearErrors();
        Everything e;
        {
            // The reader lives in its own block so that anything it reports at its end is in the
            // log before the checks below.
            JsonReader r(&c.data, "doc");
            ReadEverything(r, e);
        }
        if (c.reported == nullptr) {
            EXPECT_EQ(Errors(), std::vector<std::string>{});
            EXPECT_TRUE(c.took(e));
        } else {
            // Must be an ASSERT, as the next line indexes the first error. A failure here also
            // leaves the remaining cases unrun.
            ASSERT_EQ(Errors().size(), 1u) << ::testing::PrintToString(Errors());
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(Errors()[0].rfind(c.reported, 0), 0u) << Errors()[0];
            // Lists are covered too: [1, 2.5] for wholes must not leave its good first element
            // behind, so the field still holds {1, 2}.
            EXPECT_EQ(e, Everything{}) << "a refused value keeps the whole default";
        }
    }
}

TEST_F(JsonRead, UnknownKeysAreReportedWithTheirPathAndNotesNever) {
    const json doc = json::parse(R"({
        "_notes": {"colums": "the designer's reasons, keyed like the values"},
        "board": {"colums": 4, "rows": 5, "_why": "five rows fit a phone"},
        "list": [{"a": 1, "b": 2}, {"a": 1}],
        "shapes": {"tile": {"size": 1, "sise": 2}, "_old": {"size": 3}},
        "toplevel": 1
    })");
    {
        // Fetching a section through Child, Children or Members counts as knowing its key, which
        // is why board, list and shapes are missing from the expected lines while toplevel is
        // there.
        JsonReader root(&doc, "doc");
        int32_t rows = 0, a = 0, size = 0;
        root.Child("board").Read("rows", rows);
        for (JsonReader& item : root.Children("list")) item.Read("a", a);
        // If the note "_old" were visited as a member, its size of 3 would be read as well and the
        // name check would fail.
        for (auto& [name, shape] : root.Members("shapes")) {
            EXPECT_EQ(name, "tile") << "a note among named members is no member";
            shape.Read("size", size);
        }
        EXPECT_EQ(rows, 5);
        EXPECT_EQ(size, 1);
    }
    std::vector<std::string> errors = Errors();
    // Sorted so the test does not depend on the order in which the readers finish; the expected
    // lines below must therefore stay in alphabetical order.
    std::sort(errors.begin(), errors.end());
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "doc.board.colums: unknown key, ignored",
                          "doc.list[0].b: unknown key, ignored",
                          "doc.shapes.tile.sise: unknown key, ignored",
                          "doc.toplevel: unknown key, ignored",
                      }));
}

TEST_F(JsonRead, ASectionThatIsMissingReadsSilentlyAndOneOfTheWrongShapeIsReportedOnce) {
    const json doc = {{"camera", 9.6}, {"list", {1, {{"a", 2}}}}, {"named", {1, 2}}};
    int32_t a = -1, missing = 3;
    {
        JsonReader root(&doc, "doc");
        // A value of the wrong shape still yields a usable reader. It is not present, and reading
        // from it leaves the field alone without a second line, so missing stays 3.
        JsonReader camera = root.Child("camera");
        EXPECT_FALSE(camera.present());
        camera.Read("size", missing);
        root.Child("absent").Read("size", missing);
        std::vector<JsonReader> list = root.Children("list");
        // The unusable first element keeps its place in the result, so indices match the document:
        // list[0] is the number 1 and list[1] the object holding a.
        ASSERT_EQ(list.size(), 2u);
        EXPECT_FALSE(list[0].present());
        list[1].Read("a", a);
        EXPECT_TRUE(root.Members("named").empty());
        EXPECT_FALSE(root.List("nothing").has_value()) << "an absent list is not an empty one";
    }
    EXPECT_EQ(a, 2);
    EXPECT_EQ(missing, 3);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "doc.camera: expected an object, found a number; keeping the default",
                            "doc.list[0]: expected an object, found a whole number; using the defaults",
                            "doc.named: expected an object, found a list; keeping the default",
                        }));
    Log::ClearErrors();
    const json notAnObject = json::array();
    // The log is checked while this reader is still alive, so a document of the wrong shape has to
    // be reported on construction, not at the end.
    JsonReader root(&notAnObject, "main_scene.json");
    EXPECT_EQ(Errors(), std::vector<std::string>{"main_scene.json: expected an object, found a list; using the defaults"});
}

TEST_F(JsonRead, AMovedReaderReportsItsUnknownKeysOnce) {
    const json doc = {{"a", {{"typo", 1}}}};
    {
        JsonReader root(&doc, "doc");
        // Declared after root, so the moved readers are destroyed first. The readers they were
        // moved from are destroyed as well and must stay silent, or the typo would be listed more
        // than once.
        std::vector<JsonReader> moved;
        moved.push_back(root.Child("a"));
        moved.reserve(16);  // moves every reader again
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{"doc.a.typo: unknown key, ignored"});
}

// Knows one colour and one number. An empty optional means the name is unknown, and the reader
// then refuses the value like any other wrong one.
class Palette : public NameResolver {
public:
    std::optional<Color> ColorNamed(std::string_view name) const override {
        if (name == "gold") return Color::Rgba(255, 214, 64);
        return std::nullopt;
    }
    std::optional<float> NumberNamed(std::string_view name) const override {
        if (name == "gap") return 20.0f;
        return std::nullopt;
    }
};

TEST_F(JsonRead, NamesAreTakenForColoursAndNumbersOnlyFromAResolver) {
    const json doc = {{"color", "gold"}, {"hex", "#000000"}, {"gap", "gap"}, {"pos", {"gap", 5}},
                      {"list", {"gap", 1}}, {"bad", "golden"}, {"far", "wide"}};
    const Palette palette;
    Color color, hex, bad;
    float gap = 0, far = 0;
    Vec2 pos;
    std::vector<float> list;
    {
        JsonReader r(&doc, "doc", JsonVoice::Plain(), &palette);
        r.Read("color", color);
        r.Read("hex", hex);
        r.Read("gap", gap);
        // Names also work inside lists and points: ["gap", 1] becomes {20, 1}, just as pos gets 20
        // for its x.
        r.Read("pos", pos);
        r.Read("list", list);
        r.Read("bad", bad);
        r.Read("far", far);
        float inset = 0;
        EXPECT_TRUE(r.NumberFrom("gap", inset));
        EXPECT_EQ(inset, 20);
        // 2e300 does not fit a float, so the call returns false. It logs nothing: the two lines
        // counted below come from bad and far.
        EXPECT_FALSE(r.NumberFrom(json(2e300), inset));
    }
    EXPECT_EQ(color, Color::Rgba(255, 214, 64));
    EXPECT_EQ(hex, Color::Rgba(0, 0, 0));
    EXPECT_EQ(gap, 20);
    EXPECT_EQ(pos.x, 20);
    EXPECT_EQ(list, (std::vector<float>{20, 1}));
    EXPECT_EQ(Errors().size(), 2u) << ::testing::PrintToString(Errors());

    // Without a resolver a name is no value.
    Log::ClearErrors();
    {
        JsonReader r(&doc, "doc");
        r.Read("color", color);
        r.Read("gap", gap);
        r.Read("hex", hex);
        // Take marks a key as known without reading it. Without this the four keys would add
        // unknown-key lines to the expected two.
        for (const char* key : {"pos", "list", "bad", "far"}) r.Take(key);
    }
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "doc.color: expected a colour like \"#ffcc00\", found a string; keeping the default",
                            "doc.gap: expected a number, found a string; keeping the default",
                        }));
}

TEST_F(JsonRead, HexColoursParseAndEverythingElseIsRefused) {
    EXPECT_EQ(ParseHexColor("#FF8000"), Color::Rgba(255, 128, 0));
    EXPECT_EQ(ParseHexColor("#ff800080"), Color::Rgba(255, 128, 0, 128));
    // After the hash only six or eight hex digits pass, so lengths of five, seven and nine are
    // tried. "#-F8000" has the right length but carries a sign, which a general number parser
    // could accept.
    for (const char* bad : {"", "#", "FF8000", "#FF800", "#GG8000", "#FF80000", "#FF8000800", "red", "#-F8000"}) {
        EXPECT_FALSE(ParseHexColor(bad).has_value()) << bad;
    }
}

// A family of files with words of its own: the reader asks the voice for every line, the
// refused value's kept form included, and for how large a number may be.
class TerseVoice : public JsonVoice {
public:
    // The refusal kind picks the wording: "kept" when a value could not be read, "using"
    // otherwise, as for a complaint the caller raises through Report.
    std::string Refused(std::string_view path, std::string_view key, std::string_view what, Refusal refusal,
                        std::string_view kept) const override {
        return std::string(path) + "/" + std::string(key) + " " + std::string(what) +
               (refusal == Refusal::Unreadable ? "; kept " : "; using ") + std::string(kept);
    }
    std::string Unknown(std::string_view path, std::string_view key) const override {
        return std::string(path) + "/" + std::string(key) + " is no key";
    }
    std::string WrongType(JsonKind, const json&) const override { return "is unreadable"; }
    std::string TooLarge(JsonKind, const json& found) const override { return found.dump() + " is out of range"; }
    // Bounds the size in both directions and includes the limit itself: -1e6 is taken below, 2e6
    // is refused.
    double Largest() const override { return 1e6; }
    bool TakesFractionsAsWhole() const override { return true; }
};

TEST_F(JsonRead, AVoiceWordsEveryLineAndSetsTheLargestNumber) {
    const TerseVoice voice;
    // The value 1e7 would fit an int32, so huge is refused purely by the voice's limit of 1e6,
    // which shows that the limit covers whole numbers too.
    const json doc = {{"text", 1}, {"flag", 0}, {"far", 2e6}, {"near", -1e6}, {"whole", 96.7}, {"huge", 1e7},
                      {"typo", 1}};
    std::string text = "DejaVu";
    bool flag = true;
    float far = 1, near = 1;
    int32_t whole = 0, huge = 160;
    {
        JsonReader r(&doc, "art", voice);
        r.Read("text", text);
        r.Read("flag", flag);
        r.Read("far", far);
        r.Read("near", near);
        r.Read("whole", whole);
        r.Read("huge", huge);
        // Report only writes a line. The "32" is text for the message, and near still holds -1e6
        // afterwards.
        r.Report("near", "lies outside 0..96", "32");
    }
    EXPECT_EQ(near, -1e6f);
    EXPECT_EQ(whole, 96) << "this family drops a whole number's fraction";
    EXPECT_EQ(huge, 160);
    // Not sorted here: refusals appear in the order of the reads, and the unknown key comes last
    // because it is found when the reader ends. The kept values show their forms: a quoted string,
    // a bool, plain numbers.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "art/text is unreadable; kept \"DejaVu\"",
                            "art/flag is unreadable; kept true",
                            "art/far 2000000.0 is out of range; kept 1",
                            "art/huge 10000000.0 is out of range; kept 160",
                            "art/near lies outside 0..96; using 32",
                            "art/typo is no key",
                        }));
}

}  // namespace
}  // namespace mi

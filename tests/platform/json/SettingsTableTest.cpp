// Sections read by table: every bound a row can have, the complaint worded from the bound or
// by the row, nested sections and lists of objects, rules between values, and the audit that
// holds tables, defaults and shipped files together.

#include "platform/json/SettingsTable.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Log.h"

namespace mi {
namespace {

using json = nlohmann::json;

struct Item {
    int32_t rank = 0;
    bool shiny = false;
};

// Also nested in the audit test's own struct, which starts life at -1 to give this type a default
// that kInnerRows refuses.
struct Inner {
    float life = 10;
};

// The defaults double as test data: each must satisfy its row in kSampleRows and floor must not
// exceed cap, because the audit test expects no complaint about a plain Sample and the bounds test
// expects exactly one line per bad input.
struct Sample {
    float period = 5;
    int32_t columns = 4;
    double timeout = 15;
    float floor = 1;
    float cap = 2;
    float chance = 50;
    Vec2 at{0, 1};
    std::vector<float> prices{30, 100};
    std::vector<int32_t> channels{58, 44, 82};
    std::vector<Vec2> path{{0, 0}, {1, 1}};
    std::string kind = "round";
    std::vector<std::string> codes{"EN"};
    std::string id = "1234567";
    Color veil = Color::Rgba(58, 44, 82);
    float wobble = 0.25f;  // filled from a nested section of the same struct
    Inner inner;
    std::vector<Item> items{{0, false}, {-1, true}};
};

constexpr std::string_view kKinds[] = {"tile", "round", "glow"};
constexpr std::string_view kCodes[] = {"EN", "RU"};

// An empty string means accepted; anything else is the complaint to print. The length is tested as
// well as the characters, since find_first_not_of finds nothing wrong in a short run of digits
// such as "123456".
std::string SevenDigits(const std::string& id) {
    return id.size() == 7 && id.find_first_not_of("0123456789") == std::string::npos ? "" : "expected seven decimal digits";
}

// The way back from color to list, needed so that a stored veil can be held against the row's
// bounds. Rounding matters: 58 kept as a fraction of 255 may come back as a hair under 58, and
// plain truncation would make that 57.
std::vector<int32_t> Channels(const Color& c) {
    return {static_cast<int32_t>(std::lround(c.r * 255)), static_cast<int32_t>(std::lround(c.g * 255)),
            static_cast<int32_t>(std::lround(c.b * 255))};
}
// Indexes three elements without looking at the size, so the veil row's Count(3) has to refuse
// shorter lists before this runs.
Color FromChannels(const std::vector<int32_t>& v) { return Color::Rgba(v[0], v[1], v[2]); }

// Stricter than the rank row, which allows down to -5. A rank of -9 breaks the row and draws a
// complaint, while -5 to -2 pass the row and are turned away here, which drops the item without a
// line of its own.
bool Known(const Item& item) { return item.rank >= -1; }

constexpr Setting<Item> kItemRows[] = {
    Field<&Item::rank>("rank", AtLeast(-5), "a rank, or -1 for the highest found"),
    Field<&Item::shiny>("shiny"),
};
constexpr Setting<Inner> kInnerRows[] = {
    Field<&Inner::life>("life", Between(0.5, 3600), "seconds a gift stays"),
};
// Typed on Sample and not on a nested struct: the values sit in a JSON object of their own but
// land in a field of the outer struct.
constexpr Setting<Sample> kWobbleRows[] = {
    Field<&Sample::wobble>("wobbleStep", Between(0.02, 10), "at least a frame"),
};

// Row order is visible in the results, as the audit reports in this order and its test compares
// the whole list. Adding a row needs a matching default in Sample, and the count of unused keys
// follows by itself through std::size.
constexpr Setting<Sample> kSampleRows[] = {
    Field<&Sample::period>("period", Between(0.1, 3600), "seconds between ticks; none would pay every frame"),
    Field<&Sample::columns>("columns", Between(1, 20), "positions across"),
    Field<&Sample::timeout>("timeout", AboveZero(600), "a request with no time could never finish",
                            "expected seconds above 0 and at most 600"),
    Field<&Sample::floor>("floor", AboveZero()),
    Field<&Sample::cap>("cap", AtMost(100)),
    Field<&Sample::chance>("chance", AtLeast(-1), "-1 never"),
    Field<&Sample::at>("at", Between(-50, 50), "world point"),
    Field<&Sample::prices>("prices", AtLeast(0.001).Count(2, "needs one price per upgrade"), "each upgrade's price"),
    Converted<&Sample::veil, std::vector<int32_t>, FromChannels, Channels>(
        "veil", Between(0, 255).Count(3, "needs three values 0 to 255"), "red, green and blue"),
    Field<&Sample::channels>("channels", Between(0, 255).Count(3)),
    Field<&Sample::path>("path", Between(-100, 100).AtLeastItems(2), "world points of the flight"),
    Field<&Sample::kind>("kind", OneOf(kKinds)),
    Field<&Sample::codes>("codes", OneOf(kCodes).AtLeastItems(1)),
    Checked<&Sample::id, SevenDigits>("id", "the network's identifier of the game"),
    Section<kWobbleRows>("gift"),
    Section<&Sample::inner, kInnerRows>("inner"),
    Items<&Sample::items, kItemRows, Known>("items", AtLeastItems(1, "needs at least one gift kind")),
};

// Rules compare fields with one another, which no single row can do. They see the struct as it
// stands after the rows, so a value the file left out takes part with its default.
constexpr Rule<Sample> kSampleRules[] = {
    {"the floor is not above the cap",
     [](JsonReader& r, Sample& s) {
         // Equal values are fine; only a floor strictly above the cap goes on to the complaint.
         if (s.floor <= s.cap) return;
         r.Report("floor", "must not be above cap");
         // The floor is pulled down to the cap instead of going back to its own default, which
         // could itself be above a low cap. With {"floor": 3} and the default cap of 2, the floor
         // ends as 2.
         s.floor = s.cap;
     }},
};

// Holds no state between tests itself, but the log it reads is global, so each test has to start
// from an emptied list of errors.
class Table : public ::testing::Test {
protected:
    void SetUp() override {
        // Quiet is undone in TearDown; the tests still read the collected lines through
        // Log::Errors() while it is on.
        Log::SetQuiet(true);
        Log::ClearErrors();
    }
    void TearDown() override { Log::SetQuiet(false); }

    // Starts from a fresh Sample, so whatever the data leaves out or gets refused shows up as the
    // default. The name "doc" becomes the front of every path in the expected lines.
    static Sample Read(const json& data) {
        Sample s;
        JsonReader r(&data, "doc");
        ReadSettings(r, kSampleRows, s, kSampleRules);
        return s;
    }
    static int Lines(const std::string& text) {
        int n = 0;
        for (const std::string& line : Log::Errors()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(Table, EveryBoundRefusesWhatLiesOutsideItWithItsComplaintAndKeepsTheDefault) {
    struct Case {
        json data;
        const char* line;  // the whole line, or its start
        // Gets the sample just read and an untouched one, in that order, and says whether the
        // refused value left the right thing behind.
        std::function<bool(const Sample&, const Sample&)> kept;
    };
    // The JSON library takes a brace list as an object when every element is a pair led by a
    // string, and as an array otherwise, so {{0, 0}} stays a list of points while {{"life", 0}} is
    // an object. An empty list is written json::array() because bare braces would not give one.
    const Case cases[] = {
        {{{"period", 0}}, "doc.period: 0 lies outside 0.1 to 3600 (seconds between ticks; none would pay every frame); keeping the default",
         [](const Sample& s, const Sample& d) { return s.period == d.period; }},
        {{{"columns", 21}}, "doc.columns: 21 lies outside 1 to 20 (positions across)",
         [](const Sample& s, const Sample& d) { return s.columns == d.columns; }},
        // The row's own words stand in place of the worded bound, and its reason follows.
        {{{"timeout", 0}}, "doc.timeout: expected seconds above 0 and at most 600 (a request with no time could never finish)",
         [](const Sample& s, const Sample& d) { return s.timeout == d.timeout; }},
        {{{"timeout", 601}}, "doc.timeout: expected seconds above 0 and at most 600",
         [](const Sample& s, const Sample& d) { return s.timeout == d.timeout; }},
        {{{"floor", 0}}, "doc.floor: 0 must be above 0; keeping the default",
         [](const Sample& s, const Sample& d) { return s.floor == d.floor; }},
        {{{"cap", 100.5}}, "doc.cap: 100.5 is above 100; keeping the default",
         [](const Sample& s, const Sample& d) { return s.cap == d.cap; }},
        {{{"chance", -2}}, "doc.chance: -2 is below -1 (-1 never)",
         [](const Sample& s, const Sample& d) { return s.chance == d.chance; }},
        {{{"at", {0, 1e20}}}, "doc.at: [1] 1e+20 lies outside -50 to 50 (world point)",
         [](const Sample& s, const Sample& d) { return s.at.y == d.at.y; }},
        {{{"prices", {30, -100}}}, "doc.prices: [1] -100 is below 0.001 (each upgrade's price)",
         [](const Sample& s, const Sample& d) { return s.prices == d.prices; }},
        {{{"prices", {30, 100, 200}}}, "doc.prices: needs one price per upgrade (each upgrade's price)",
         [](const Sample& s, const Sample& d) { return s.prices == d.prices; }},
        {{{"veil", {300, 0, 0}}}, "doc.veil: [0] 300 lies outside 0 to 255 (red, green and blue)",
         [](const Sample& s, const Sample& d) { return s.veil == d.veil; }},
        {{{"veil", json::array()}}, "doc.veil: needs three values 0 to 255",
         [](const Sample& s, const Sample& d) { return s.veil == d.veil; }},
        {{{"channels", {1, 2}}}, "doc.channels: needs 3 values, found 2; keeping the default",
         [](const Sample& s, const Sample& d) { return s.channels == d.channels; }},
        {{{"path", {{0, 0}}}}, "doc.path: needs at least 2 values, found 1 (world points of the flight)",
         [](const Sample& s, const Sample& d) { return s.path.size() == d.path.size(); }},
        {{{"path", {{0, 0}, {0, 101}}}}, "doc.path: [1] 101 lies outside -100 to 100",
         [](const Sample& s, const Sample& d) { return s.path.size() == d.path.size(); }},
        {{{"kind", "hexagon"}}, "doc.kind: 'hexagon' is not one of tile, round, glow; keeping the default",
         [](const Sample& s, const Sample& d) { return s.kind == d.kind; }},
        {{{"codes", {"EN", "XX"}}}, "doc.codes: [1] 'XX' is not one of EN, RU",
         [](const Sample& s, const Sample& d) { return s.codes == d.codes; }},
        {{{"codes", json::array()}}, "doc.codes: needs at least 1 value, found 0",
         [](const Sample& s, const Sample& d) { return s.codes == d.codes; }},
        {{{"id", "123456"}}, "doc.id: expected seven decimal digits (the network's identifier of the game)",
         [](const Sample& s, const Sample& d) { return s.id == d.id; }},
        {{{"gift", {{"wobbleStep", 1e-9}}}}, "doc.gift.wobbleStep: 1e-09 lies outside 0.02 to 10 (at least a frame)",
         [](const Sample& s, const Sample& d) { return s.wobble == d.wobble; }},
        {{{"inner", {{"life", 0}}}}, "doc.inner.life: 0 lies outside 0.5 to 3600",
         [](const Sample& s, const Sample& d) { return s.inner.life == d.inner.life; }},
        {{{"items", {{{"rank", -9}}}}}, "doc.items[0].rank: -9 is below -5",
         [](const Sample& s, const Sample& d) { return s.items.size() == 1 && s.items[0].rank == d.items[0].rank; }},
        // Every item left out: the list keeps its default, with the row's words.
        {{{"items", {{{"rank", -3}}}}}, "doc.items: needs at least one gift kind",
         [](const Sample& s, const Sample& d) { return s.items.size() == d.items.size(); }},
        {{{"items", 3}}, "doc.items: expected a list of objects, found a whole number",
         [](const Sample& s, const Sample& d) { return s.items.size() == d.items.size(); }},
        {{{"floor", 3}}, "doc.floor: must not be above cap",
         [](const Sample& s, const Sample& d) { return s.floor == d.cap; }},
        {{{"period", "5"}}, "doc.period: expected a number, found a string",
         [](const Sample& s, const Sample& d) { return s.period == d.period; }},
    };
    const Sample defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.dump());
        // SetUp clears the log only once per test, so without this the lines of earlier cases
        // would add up and the count below would fail from the second case on.
        Log::ClearErrors();
        const Sample s = Read(c.data);
        // Exactly one line: a refused value must not set off a second complaint, such as a rule or
        // an outer list reporting it again. It is an ASSERT because the next check indexes the
        // first line; a failure here ends the test and skips the remaining cases.
        ASSERT_EQ(Log::Errors().size(), 1u) << ::testing::PrintToString(Log::Errors());
        // A search backwards from position 0 can only match at the very start, so this is a
        // "starts with" test and a case may give just the beginning of its line.
        EXPECT_EQ(Log::Errors()[0].rfind(c.line, 0), 0u) << Log::Errors()[0];
        // What is kept differs by case: for rank -9 the list from the data stays, with one item
        // whose rank falls back to 0, while the floor case expects the default cap.
        EXPECT_TRUE(c.kept(s, defaults));
    }
}

// Most values sit right on an edge, which shows the limits are inclusive: 600 passes here where
// 601 is refused above. The floor of 1e-6 only has to be greater than 0.
TEST_F(Table, ValuesWithinTheirBoundsAreTaken) {
    const Sample s = Read(json::parse(R"({
        "period": 0.1, "columns": 20, "timeout": 600, "floor": 1e-6, "cap": 100, "chance": -1, "at": [-50, 50],
        "prices": [0.001, 1e30], "veil": [255, 0, 128], "channels": [0, 0, 255], "path": [[0, 0], [100, -100], [1, 1]],
        "kind": "glow", "codes": ["RU", "EN"], "id": "0000001", "gift": {"wobbleStep": 10}, "inner": {"life": 0.5},
        "items": [{"rank": 3, "shiny": true}, {"rank": -4}, {"rank": -1}]
    })"));
    // Stays empty although the item with rank -4 is dropped, so being refused by Known is not an
    // error in itself.
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
    EXPECT_EQ(s.columns, 20);
    EXPECT_EQ(s.timeout, 600);
    EXPECT_EQ(s.veil, Color::Rgba(255, 0, 128));
    // Three points where the row asks for two: AtLeastItems sets a minimum, unlike Count, which
    // wants the exact number.
    EXPECT_EQ(s.path.size(), 3u);
    EXPECT_EQ(s.kind, "glow");
    // Leading zeros survive because the identifier is handled as text throughout.
    EXPECT_EQ(s.id, "0000001");
    EXPECT_EQ(s.wobble, 10);
    EXPECT_EQ(s.inner.life, 0.5f);
    ASSERT_EQ(s.items.size(), 2u) << "the item the table's check refuses is left out";
    EXPECT_TRUE(s.items[0].shiny);
    // This is the third item of the input. The second, rank -4, is within the row's -5 but below
    // Known's -1, so the one after it moves up.
    EXPECT_EQ(s.items[1].rank, -1);
}

// A default outside its own bound is a fault of the table or the struct: the audit finds it
// with its path, in nested sections and list items too.
TEST_F(Table, TheAuditNamesEveryValueItsRowWouldRefuse) {
    // Guards the defaults themselves: a new row whose default breaks its bound fails here. No name
    // is passed, and rules between values are not part of this call.
    EXPECT_EQ(AuditSettings(kSampleRows, Sample{}), std::vector<std::string>{});
    Sample bad;
    bad.columns = 0;
    // The default color again, set on purpose as a value that must not be reported: it goes
    // through Channels and has to come back as 58, 44, 82.
    bad.veil = Color::Rgba(58, 44, 82);
    bad.prices = {1};
    bad.kind = "square";
    bad.id = "x";
    bad.wobble = 0;
    bad.inner.life = 0;
    // The first item is in order, so the complaint has to carry index 1 and not merely name the
    // list.
    bad.items = {{0, false}, {-7, false}};
    // The whole list is compared, so an extra line, a missing one or a different order fails.
    EXPECT_EQ(AuditSettings(kSampleRows, bad, "doc"), (std::vector<std::string>{
                                                         "doc.columns: 0 lies outside 1 to 20 (positions across)",
                                                         "doc.prices: needs one price per upgrade (each upgrade's price)",
                                                         "doc.kind: 'square' is not one of tile, round, glow",
                                                         "doc.id: expected seven decimal digits (the network's identifier of the game)",
                                                         "doc.gift.wobbleStep: 0 lies outside 0.02 to 10 (at least a frame)",
                                                         "doc.inner.life: 0 lies outside 0.5 to 3600 (seconds a gift stays)",
                                                         "doc.items[1].rank: -7 is below -5 (a rank, or -1 for the highest found)",
                                                     }));
}

TEST_F(Table, AnAuditWhileReadingNamesTheKeysNoFileGaveAndTheDefaultsThatFailTheirBound) {
    {
        // Lives in its own block so that it is gone before the second audit below begins.
        SettingsAudit audit;
        // The sample is thrown away; only what the audit noted during the read matters.
        Read(json::parse(R"({"period": 1, "gift": {}, "items": [{"rank": 1}, {"shiny": true}]})"));
        // The table has 17 rows and the data gives period, gift and items, which leaves 14. The
        // keys inside gift and inner add two, so 16 are expected.
        const std::vector<std::string> unused = audit.UnusedKeys();
        EXPECT_EQ(std::count(unused.begin(), unused.end(), "doc.gift.wobbleStep"), 1);
        EXPECT_EQ(std::count(unused.begin(), unused.end(), "doc.inner.life"), 1);
        EXPECT_EQ(std::count(unused.begin(), unused.end(), "doc.period"), 0);
        // An empty object still counts as giving the section; only the key inside it is unused.
        EXPECT_EQ(std::count(unused.begin(), unused.end(), "doc.gift"), 0);
        // Each key of an item is given by one item or another: both are used.
        EXPECT_EQ(std::count(unused.begin(), unused.end(), "doc.items[0].shiny"), 0);
        EXPECT_EQ(std::count(unused.begin(), unused.end(), "doc.items[1].rank"), 0);
        // The rows of the top table not given, and the two nested keys named above.
        EXPECT_EQ(unused.size(), std::size(kSampleRows) - 3 + 2);
        EXPECT_EQ(audit.BadDefaults(), std::vector<std::string>{});
    }
    // A section whose default its row refuses, found while an empty file is read.
    struct Loose {
        float life = 0;
        // Below the 0.5 of kInnerRows, so the nested path has to be reported as well as the top
        // one.
        Inner inner{-1};
    };
    static constexpr Setting<Loose> kLooseRows[] = {
        Field<&Loose::life>("life", Between(0.5, 3600)),
        Section<&Loose::inner, kInnerRows>("inner"),
    };
    SettingsAudit audit;
    Loose loose;
    // A named variable, as the reader is handed a pointer to it and must not outlive it.
    const json empty = json::object();
    JsonReader r(&empty, "loose.json");
    // The object has no keys at all, so the lines expected below can only come from checking the
    // struct's defaults.
    ReadSettings(r, kLooseRows, loose);
    EXPECT_EQ(audit.BadDefaults(), (std::vector<std::string>{
                                       "loose.json.life: 0 lies outside 0.5 to 3600",
                                       "loose.json.inner.life: -1 lies outside 0.5 to 3600 (seconds a gift stays)",
                                   }));
    // The first audit's end must not keep a later one from becoming the active one.
    EXPECT_EQ(SettingsAudit::Active(), &audit);
}

TEST_F(Table, NoAuditWatchesOutsideOne) {
    { SettingsAudit audit; }
    // An audit has to unregister itself when destroyed, or later reads would reach a dead object
    // through this pointer.
    EXPECT_EQ(SettingsAudit::Active(), nullptr);
    // With no audit alive, missing keys are no complaint and reading simply leaves the defaults.
    Read(json::object());
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace mi

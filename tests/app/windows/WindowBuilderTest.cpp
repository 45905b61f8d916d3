// A window file becomes objects placed where the file says, with buttons that call what
// they name, labels that take their words from the translations, and lookups that find
// the nodes the game wires into its fields. Mistakes are reported with the file and path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/windows/UiOperations.h"
#include "app/windows/UiStyle.h"
#include "app/windows/WindowBuilder.h"
#include "app/windows/WiredFields.h"
#include "data/localization/TranslateText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ScrollView.h"
#include "platform/render/Text.h"
#include "platform/render/UiLayout.h"

namespace mi {
namespace {

using json = nlohmann::json;

// Builds windows from JSON text and checks their rectangles, layouts, buttons, labels and lookups.
// Build parses the text and passes it on with the fixture's runtime, style and operations; the
// BuiltWindow that comes back is asked for nodes by name or path. At gives a node's rectangle on a
// canvas of this size, with the origin at the bottom left and y counting up. Mistakes in a window
// go to the shared error log, which tests expect to be empty or search for a line. The size equals
// the reference in kCanvas, so expected numbers are in the file's own units.
constexpr Vec2 kScreen{1080, 1920};

// Offers one operation with an argument and one without, so the tests can cover both kinds of
// button and the complaint about an argument that Open does not take. The fields record the calls.
class Shop : public Component {
public:
    // Differs from the 3 the button passes, so a click that never arrives shows up.
    int bought = -1;
    int opened = 0;
    void Buy(int32_t id) { bought = id; }
    void Open() { ++opened; }
};

class WindowBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
        // The title text and the burst effect name the colour "gold" defined above them, and
        // windows use "gap" and "side" in place of numbers, so lookups by name are covered along
        // with plain values.
        style = UiStyle::FromJson(json::parse(R"({
            "colors": {"gold": "#FFD640", "half": "#00000080"},
            "numbers": {"gap": 20, "side": 30},
            "text": {"title": {"size": 60, "bold": true, "color": "gold", "align": "left"}},
            "effects": {"burst": {"burst": 12, "lifetime": 0.5, "color": "gold"}}
        })"), "style.json");
        // The component has to exist before the operations are added, because they are bound to
        // this object.
        shop = rt.CreateObject("Shop")->AddComponent<Shop>();
        ops.Add("Shop.Buy", shop, &Shop::Buy);
        ops.Add("Shop.Open", shop, &Shop::Open);
    }
    void TearDown() override { Log::SetQuiet(false); }

    BuiltWindow Build(const std::string& root) {
        // Text that is not JSON makes parse throw and fails the test at once. The name "test.json"
        // is what logged mistakes start with.
        return BuildWindowFromNode(rt, json::parse(root), "test.json", nullptr, style, ops);
    }
    Rect At(const BuiltWindow& w, const std::string& path) { return ui::CanvasRect(w.Find(path), kScreen); }

    static bool Logged(const std::string& text) {
        for (const std::string& line : Log::Errors()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Declared first and so destroyed last, after the operations that were given a component
    // living in it.
    Runtime rt;
    UiStyle style;
    UiOperations ops;
    Shop* shop = nullptr;
};

// A bare member without braces, so that it can be spliced into the root object of each window
// after its name.
constexpr const char* kCanvas = R"("canvas": {"reference": [1080, 1920]})";

TEST_F(WindowBuilderTest, RectsPinStretchAndInsetByNameOrNumber) {
    const BuiltWindow w = Build(std::string(R"({"name": "c", )") + kCanvas + R"(, "children": [
        {"name": "fill"},
        {"name": "band", "rect": {"stretch": [10, "gap", 30, 40]}},
        {"name": "top", "rect": {"anchor": "top", "pos": [0, -100], "size": [200, 50]}},
        {"name": "corner", "rect": {"anchor": "bottomRight", "size": [40, 60]}},
        {"name": "bar", "rect": {"anchor": "bottom", "stretchX": ["side", "side"], "pos": [0, 10], "size": [0, 80]}}
    ]})");
    ASSERT_TRUE(w);
    // Stretch insets run left, bottom, right, top: the band starts at 10, 20 and loses 10 + 30 in
    // width and 20 + 40 in height. An anchor also names the point of the node that is pinned, so
    // "top" is centred at (1080 - 200) / 2 = 440 and its lower edge lies at 1920 - 100 - 50 =
    // 1770. The bar takes its width from stretchX, 1080 - 30 - 30 = 1020, despite a size of 0. A
    // node with no rect fills its parent.
    const struct {
        const char* node;
        Rect expected;
    } cases[] = {
        {"fill", {0, 0, 1080, 1920}},
        {"band", {10, 20, 1080 - 40, 1920 - 60}},
        {"top", {440, 1920 - 150, 200, 50}},  // hangs 100 below the top edge
        {"corner", {1040, 0, 40, 60}},
        {"bar", {30, 10, 1020, 80}},
    };
    for (const auto& c : cases) {
        const Rect r = At(w, c.node);
        EXPECT_NEAR(r.x, c.expected.x, 0.01) << c.node;
        EXPECT_NEAR(r.y, c.expected.y, 0.01) << c.node;
        EXPECT_NEAR(r.width, c.expected.width, 0.01) << c.node;
        EXPECT_NEAR(r.height, c.expected.height, 0.01) << c.node;
    }
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(WindowBuilderTest, LayoutsPlaceChildrenInAColumnARowAndAGridThatGrowsToFit) {
    const BuiltWindow w = Build(std::string(R"({"name": "c", )") + kCanvas + R"(, "children": [
        {"name": "column", "rect": {"anchor": "top", "size": [400, 1000]}, "layout": {"kind": "column", "spacing": "gap", "padding": 10},
         "children": [{"name": "a", "rect": {"size": [400, 100]}}, {"name": "b", "rect": {"size": [400, 50]}}]},
        {"name": "row", "rect": {"anchor": "bottomLeft", "size": [1000, 100]}, "layout": {"kind": "row", "spacing": 16},
         "children": [{"name": "p", "rect": {"size": [100, 100]}}, {"name": "q", "rect": {"size": [60, 100]}}]},
        {"name": "grid", "rect": {"anchor": "topLeft", "size": [500, 1]},
         "layout": {"kind": "grid", "columns": 2, "cell": [200, 100], "spacing": [20, 10], "fit": true},
         "children": [{"name": "g0"}, {"name": "g1"}, {"name": "g2"}]}
    ]})");
    // With y counting up, a node's top edge is y plus height. The column's top is at 1920, so the
    // first child starts at 1910 after the padding, and the second at 1910 - 100 - 20 = 1790.
    EXPECT_NEAR(At(w, "a").y + At(w, "a").height, 1920 - 10, 0.01);
    EXPECT_NEAR(At(w, "b").y + At(w, "b").height, 1920 - 10 - 100 - 20, 0.01);
    EXPECT_NEAR(At(w, "q").x, 100 + 16, 0.01);
    // Two columns of 200 with 20 between, centred in the 500 wide node.
    EXPECT_NEAR(At(w, "g1").x, 250 + 10, 0.01);
    // The two columns and their gap take 420, so they start 210 left of the centre at 250. The
    // third child wraps to the first column of the second row.
    EXPECT_NEAR(At(w, "g2").x, 250 - 210, 0.01);
    // Three children in two columns need two rows, so "fit" replaces the height of 1 given in the
    // file with 210.
    EXPECT_NEAR(At(w, "grid").height, 100 + 10 + 100, 0.01);
    // The grid is pinned by its top edge and grows downwards, so the second row ends at 1920 - 210
    // = 1710.
    EXPECT_NEAR(At(w, "g2").y, 1920 - 210, 0.01);
}

TEST_F(WindowBuilderTest, ButtonsCallTheirOperationWithTheirArgumentAndAPopupsButtonHidesIt) {
    const BuiltWindow w = Build(std::string(R"({"name": "c", )") + kCanvas + R"(, "children": [
        {"name": "buy", "button": {"op": "Shop.Buy", "arg": 3}},
        {"name": "open", "button": {"op": "Shop.Open"}},
        {"name": "popup", "children": [{"name": "ok", "button": {"hides": "popup"}}]}
    ]})");
    rt.Frame(1.0 / 60);
    // The lookup goes by operation and argument together. Asserting first keeps the click below
    // from going through a null pointer.
    ASSERT_NE(Button::FindClickable("Shop.Buy", 3), nullptr);
    EXPECT_TRUE(Button::FindClickable("Shop.Buy", 3)->Click());
    EXPECT_EQ(shop->bought, 3);
    EXPECT_TRUE(Button::FindClickable("Shop.Open")->Click());
    EXPECT_EQ(shop->opened, 1);
    // "hides" needs no registered operation: the button is found under "Hide." followed by the
    // name of the node it hides.
    ASSERT_NE(Button::FindClickable("Hide.popup"), nullptr);
    Button::FindClickable("Hide.popup")->Click();
    // The popup is switched off, not removed, so the window still finds it.
    EXPECT_FALSE(w.Find("popup")->activeSelf());
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(WindowBuilderTest, LabelsTakeTheirStyleAndAnIdMakesThemTranslated) {
    const BuiltWindow w = Build(std::string(R"({"name": "c", )") + kCanvas + R"(, "children": [
        {"name": "title", "label": {"id": "SHOP_TITLE", "style": "title", "size": 48}},
        {"name": "price", "label": {"text": "30"}}
    ]})");
    const TextLabel* title = w.Find("title")->GetComponent<TextLabel>();
    EXPECT_EQ(title->fontSize(), 48);  // the label's own size over its style's
    EXPECT_TRUE(title->bold());
    EXPECT_EQ(title->color(), Color::Rgba(0xFF, 0xD6, 0x40));
    // "left" sets the horizontal side alone; the text stays in the middle vertically.
    EXPECT_EQ(title->alignment(), TextAnchor::MiddleLeft);
    ASSERT_NE(w.Find("title")->GetComponent<TranslateText>(), nullptr);
    EXPECT_EQ(w.Find("title")->GetComponent<TranslateText>()->ID(), "SHOP_TITLE");
    // No language manager here: the id itself shows, as for any id a language lacks.
    EXPECT_EQ(title->text(), "SHOP_TITLE");
    EXPECT_EQ(w.Find("price")->GetComponent<TextLabel>()->text(), "30");
    // A label with plain text gets no translating component, so the price stays as the file wrote
    // it.
    EXPECT_EQ(w.Find("price")->GetComponent<TranslateText>(), nullptr);
}

TEST_F(WindowBuilderTest, LookupsFindNodesByNameOrPathAndRecordTheGamesFields) {
    // Created before the lookups, because they record the fields they resolve in this component.
    rt.CreateObject("WiredFields")->AddComponent<WiredFields>();
    const BuiltWindow w = Build(std::string(R"({"name": "c", )") + kCanvas + R"(, "children": [
        {"name": "row[0]", "children": [{"name": "icon"}, {"name": "price[0]", "label": {"text": "1"}}]},
        {"name": "row[1]", "children": [{"name": "icon"}, {"name": "price[1]", "label": {"text": "2"}}]},
        {"name": "list", "rect": {"size": [100, 100]}, "scroll": {"content": "content"}, "children": [{"name": "content"}]},
        {"name": "fx", "particles": "burst"}
    ]})");
    // The path picks one of two nodes called "icon"; the bare name below matches both and yields
    // null and a logged line.
    EXPECT_NE(w.Find("row[1]/icon"), nullptr);
    EXPECT_EQ(w.Find("icon"), nullptr);  // two of them: which one would be a guess
    EXPECT_TRUE(Logged("more than one node named 'icon'"));
    // Appends an index to the name and looks up price[0] and price[1], so the position in the
    // result is the index in the file.
    const std::vector<Ref<TextLabel>> prices = w.Components<TextLabel>("price", 2);
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_EQ(prices[1]->text(), "2");
    // Exactly the two prices are recorded; the plain Find calls above leave no entry.
    ASSERT_EQ(WiredFields::Find()->fields().size(), 2u);
    EXPECT_EQ(WiredFields::Find()->fields()[0].name, "price[0]");
    // The scroll view names its content as text, and the builder resolves it to the RectTransform
    // of the child with that name.
    EXPECT_EQ(w.Find("list")->GetComponent<ScrollView>()->content.Get(), w.Find("content")->GetComponent<RectTransform>());
    EXPECT_EQ(w.Find("fx")->GetComponent<ParticleEffect>()->main.burstCount, 12);
    // The node exists but has no image, so the result is empty and the log says what is missing.
    EXPECT_FALSE(w.Component<Image>("row[0]"));
    EXPECT_TRUE(Logged("node 'row[0]' lacks the component"));
}

// One row of the table below. The node text has to call itself "x", because the test looks for it
// by that name, and logged is a piece of the expected line, not the whole of it.
struct Mistake {
    const char* what;
    const char* node;
    const char* logged;
};

class WindowBuilderMistakes : public WindowBuilderTest, public ::testing::WithParamInterface<Mistake> {};

TEST_P(WindowBuilderMistakes, AreReportedWithTheFileAndTheNodesPathAndTheNodeIsStillBuilt) {
    const Mistake& m = GetParam();
    // Puts the faulty node two levels down, so that the reported path has several parts to get
    // right.
    const BuiltWindow w = Build(std::string(R"({"name": "c", )") + kCanvas + R"(, "children": [{"name": "panel", "children": [)" +
                                m.node + "]}]}");
    ASSERT_TRUE(w) << m.what;
    // Lookup paths start below the root, as "panel/x", while logged paths include it, as
    // "c/panel/x".
    EXPECT_NE(w.Find("panel/x"), nullptr) << m.what;
    EXPECT_TRUE(Logged(std::string("test.json: c/panel/x") )) << m.what;
    // Searched separately from the path above, so two different log lines could satisfy the two
    // checks.
    EXPECT_TRUE(Logged(m.logged)) << m.what << ": expected a line with '" << m.logged << "'";
}

// Each row runs as a test of its own with a new fixture and a cleared log, so one mistake cannot
// vouch for another.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowBuilderMistakes,
    ::testing::Values(Mistake{"a misspelt key", R"({"name": "x", "colour": "gold"})", "unknown key 'colour'"},
                      Mistake{"an unknown colour", R"({"name": "x", "image": {"color": "golden"}})", "style colour"},
                      Mistake{"an operation nobody offers", R"({"name": "x", "button": {"op": "Shop.Sell"}})",
                              "no operation 'Shop.Sell'"},
                      Mistake{"an argument the operation takes none of",
                              R"({"name": "x", "button": {"op": "Shop.Open", "arg": 1}})", "takes no \"arg\""},
                      Mistake{"a size of the wrong shape", R"({"name": "x", "rect": {"size": [1, 2, 3]}})",
                              "'size' must be [x, y]"},
                      Mistake{"a text style nobody defined", R"({"name": "x", "label": {"style": "huge"}})",
                              "names no text style"},
                      Mistake{"a layout of no known kind", R"({"name": "x", "layout": {"kind": "spiral"}})",
                              "must be column, row or grid"}));

}  // namespace
}  // namespace mi

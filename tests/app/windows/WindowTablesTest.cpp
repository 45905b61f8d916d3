// The tables of the window blocks and of style.json held to the files of assets/ui: each key
// a table has is used by a shipped file, or named below with the reason the window files
// offer it though none uses it yet; and no block's default is a value its table refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "app/windows/UiOperations.h"
#include "app/windows/UiStyle.h"
#include "app/windows/WindowBuilder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/json/SettingsAudit.h"

namespace mi {
namespace {

using json = nlohmann::json;

class WindowTables : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
    }
    void TearDown() override { Log::SetQuiet(false); }
};

// "hud.json: canvas/money.image.fillAmount" → "image.fillAmount"; "style.json: text.title.minSize"
// → "text.minSize": the block and its key, wherever a file first left it out.
std::string BlockKey(const std::string& path) {
    std::string rest = path.substr(path.find(": ") + 2);
    const size_t lastDot = rest.rfind('.');
    const std::string key = rest.substr(lastDot + 1);
    rest = rest.substr(0, lastDot);
    if (path.rfind("style.json", 0) == 0) return rest.substr(0, rest.find('.')) + "." + key;
    return rest.substr(rest.rfind('.') + 1) + "." + key;
}

TEST_F(WindowTables, EveryKeyOfTheTablesIsUsedByAShippedFileOrOfferedForAReason) {
    // Keys the window language offers that no shipped file writes today, and why each is kept.
    const std::map<std::string, std::string> offered = {
        {"button.interactable", "a control shown switched off; the game switches its buttons as it runs"},
        {"canvas.match", "a canvas that follows the reference height; every window follows its width"},
        {"effects.fadeOut", "sparks that keep their colour to the end; every effect fades, the default"},
        {"group.alpha", "a group shown half seen from the start; the tutorial dims its group as it runs"},
        {"group.blocksRaycasts", "a group touches pass through"},
        {"group.ignoreParent", "a group outside its parents' dimming"},
        {"group.interactable", "a group switched off from the start; the tutorial locks its group as it runs"},
        {"image.fromEnd", "a bar that fills from its far end"},
        {"image.preserveAspect", "the default follows the picture (kept for pictures, stretched for drawn panels)"},
        {"rect.anchorMax", "a node spanning part of its parent; the windows pin by one anchor or stretch"},
        {"rect.anchorMin", "the same, its other corner"},
        {"rect.stretchY", "a node stretched down its parent alone"},
        {"scroll.horizontal", "a list that scrolls sideways"},
        {"scroll.sensitivity", "a list that moves another distance a wheel notch"},
        {"slider.op", "a slider calling an operation as it moves; the volume sliders are wired by the menu's code"},
        {"slider.whole", "a slider of whole steps"},
        {"text.minSize", "a floor for best fit other than three quarters of the size"},
    };
    std::set<std::string> unused;
    {
        SettingsAudit audit;
        const UiStyle style = UiStyle::Load();
        Runtime rt;
        const UiOperations ops;
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(Resources::Root() / "ui")) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".json" && name != "style.json" && name != "templates.json") files.push_back(name);
        }
        ASSERT_GE(files.size(), 15u);
        for (const std::string& file : files) EXPECT_TRUE(BuildWindow(rt, file, nullptr, style, ops, {{"ranks", 3}})) << file;
        for (const std::string& path : audit.UnusedKeys()) unused.insert(BlockKey(path));
    }
    std::set<std::string> expected;
    for (const auto& [key, why] : offered) expected.insert(key);
    EXPECT_EQ(unused, expected);
}

TEST_F(WindowTables, EveryDefaultOfABlockPassesItsBound) {
    SettingsAudit audit;
    const UiStyle style = UiStyle::FromJson(json::parse(R"({"text": {"t": {}}, "effects": {"e": {}}})"), "style.json");
    Runtime rt;
    const UiOperations ops;
    const json node = json::parse(R"({"name": "x", "canvas": {}, "group": {}, "image": {}, "button": {}, "label": {},
        "slider": {}, "particles": {}, "scroll": {"content": "c"}, "layout": {"kind": "grid"},
        "children": [{"name": "c", "rect": {}}]})");
    EXPECT_TRUE(BuildWindowFromNode(rt, node, "test.json", nullptr, style, ops));
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
    EXPECT_EQ(audit.BadDefaults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace mi

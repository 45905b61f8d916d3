// Canvas scaling, rect layout and which interface object a pointer is over.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ScrollView.h"
#include "platform/render/UiLayout.h"

namespace mi {
namespace {

void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

TEST(CanvasScalerTest, MatchBlendsWidthAndHeightRatios) {
    Runtime rt;
    CanvasScaler* s = rt.CreateObject("canvas")->AddComponent<CanvasScaler>();
    struct Case {
        Vec2 screen;
        float match, scale;
    };
    const Case cases[] = {
        {{540, 960}, 0, 0.5f},  // same shape: either axis gives half
        {{540, 960}, 1, 0.5f},
        {{1080, 2340}, 0, 1.0f},  // tall phone, follow the width
        {{1080, 2340}, 1, 2340.0f / 1920},
        {{2160, 1920}, 0.5f, 1.4142135f},  // log-space halfway between 2 and 1
    };
    for (const Case& c : cases) {
        s->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(s->ScaleFactor(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " m" << c.match;
    }
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = rt.CreateObject("mainCanvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();  // 1080x1920 reference, width match
    }
    GameObject* Widget(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                       Vec2 pos, Vec2 size) {
        GameObject* obj = rt.CreateObject(name, parent->transform());
        RectTransform* r = obj->AddComponent<RectTransform>();
        r->SetAnchors(anchorMin, anchorMax);
        r->SetPivot(pivot);
        r->SetAnchoredPosition(pos);
        r->SetSizeDelta(size);
        return obj;
    }
    Runtime rt;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    const Vec2 screen{540, 960};  // half the reference: 0.5 px per canvas unit
};

TEST_F(LayoutTest, AnchorsPivotAndScalePlaceRectsOnScreen) {
    // A bottom bar stretched across, 200 high, and a 100-wide button centred in it.
    GameObject* bar = Widget("bottomPanel", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
    GameObject* button =
        Widget("buttonUpgrade", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // A top-right badge with its pivot in its corner.
    GameObject* badge = Widget("bonusTimeAttantion", root, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {60, 40});

    ExpectRect(ui::CanvasRect(bar, screen), {0, 0, 1080, 200}, "bar in canvas");
    ExpectRect(ui::ScreenRect(bar, screen), {0, 860, 540, 100}, "bar on screen");
    ExpectRect(ui::ScreenRect(button, screen), {245, 885, 50, 50}, "button");
    ExpectRect(ui::ScreenRect(badge, screen), {500, 10, 30, 20}, "badge");

    // Scaling the bar about its bottom-centre pivot scales its child with it.
    bar->transform()->SetLocalScale({2, 2, 1});
    ExpectRect(ui::CanvasRect(bar, screen), {-540, 0, 2160, 400}, "scaled bar");
    ExpectRect(ui::CanvasRect(button, screen), {440, 100, 200, 200}, "button under scaled bar");
    // A shake moves a widget through its transform's local position.
    badge->transform()->SetLocalPosition({-10, 0, 0});
    ExpectRect(ui::CanvasRect(badge, screen), {1080 - 20 - 10 - 60, 1920 - 20 - 40, 60, 40}, "shaken badge");
}

TEST_F(LayoutTest, RaycastFindsTheTopmostTargetAndItsButton) {
    GameObject* window = Widget("bonusWindow", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    window->AddComponent<Image>();  // a full-screen backdrop that swallows clicks
    GameObject* close = Widget("close", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    close->AddComponent<Button>();
    GameObject* icon = Widget("icon", close, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    icon->AddComponent<Image>();

    EXPECT_EQ(ui::RaycastAt(rt, {270, 480}, screen), icon);
    EXPECT_EQ(ui::ButtonFor(ui::RaycastAt(rt, {270, 480}, screen)), close->GetComponent<Button>());
    EXPECT_EQ(ui::RaycastAt(rt, {10, 10}, screen), window);
    EXPECT_EQ(ui::ButtonFor(window), nullptr);

    icon->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(ui::RaycastAt(rt, {270, 480}, screen), close);

    CanvasGroup* g = window->AddComponent<CanvasGroup>();
    g->SetBlocksRaycasts(false);
    EXPECT_EQ(ui::RaycastAt(rt, {270, 480}, screen), nullptr);
    g->SetBlocksRaycasts(true);
    window->SetActive(false);
    EXPECT_EQ(ui::RaycastAt(rt, {270, 480}, screen), nullptr);
}

TEST_F(LayoutTest, ListItemsScrolledOutOfTheirViewTakeNoPresses) {
    // A close button at the top of the screen, and below it a list view whose first item
    // is scrolled up behind the button: drawn cut off at the view's edge, so not there.
    GameObject* close = Widget("close", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 200});
    close->AddComponent<Button>();
    GameObject* view = Widget("list", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -100}, {0, -200});
    view->AddComponent<ScrollView>();
    GameObject* item = Widget("item", view, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 150}, {600, 300});
    item->AddComponent<Button>();

    // Screen pixels (0.5 per unit): the button covers y 0..100, the view starts at 100,
    // the item covers y 25..175.
    EXPECT_EQ(ui::RaycastAt(rt, {270, 50}, screen), close) << "over the button, the item is cut off";
    EXPECT_EQ(ui::RaycastAt(rt, {270, 150}, screen), item) << "inside the view the item is pressed";
    view->GetComponent<ScrollView>()->SetEnabled(false);
    EXPECT_EQ(ui::RaycastAt(rt, {270, 50}, screen), item) << "without clipping the item is on top";
}

TEST_F(LayoutTest, HigherSortingCanvasDrawsAndHitsOnTop) {
    GameObject* low = Widget("board", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    low->AddComponent<Image>();
    GameObject* bossRoot = rt.CreateObject("bossCanvas");
    Canvas* boss = bossRoot->AddComponent<Canvas>();
    GameObject* high = Widget("bossWindow", bossRoot, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    high->AddComponent<Image>();

    boss->SetSortingOrder(-1);
    EXPECT_EQ(ui::RaycastAt(rt, {100, 100}, screen), low);
    boss->SetSortingOrder(5);
    EXPECT_EQ(ui::RaycastAt(rt, {100, 100}, screen), high);
    auto order = ui::DrawOrder(rt);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.front(), root);
    EXPECT_EQ(order.back(), high);
}

}  // namespace
}  // namespace mi

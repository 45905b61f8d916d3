// Pointer presses on interface controls: click on lift over the same button, slider drag,
// scroll by drag instead of click.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/UiPointer.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/ScrollView.h"
#include "platform/render/Slider.h"
#include "platform/render/UiLayout.h"

namespace mi {
namespace {

class UiPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::width = 1080;  // the reference size: one canvas unit per pixel
        Screen::height = 1920;
        rt.CreateObject("eventSystem")->AddComponent<UiPointer>();
        canvas = rt.CreateObject("mainCanvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }
    void TearDown() override {
        Input::Reset();
        Screen::width = 540;
        Screen::height = 960;
    }
    GameObject* Widget(const char* name, GameObject* parent, Vec2 centre, Vec2 size) {
        GameObject* obj = rt.CreateObject(name, parent->transform());
        auto* r = obj->AddComponent<RectTransform>();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetAnchoredPosition(centre);  // canvas units from the lower-left
        r->SetSizeDelta(size);
        return obj;
    }
    // Screen point of a canvas point (y flipped).
    static Vec2 S(Vec2 canvasPoint) { return {canvasPoint.x, 1920 - canvasPoint.y}; }
    void Step(bool down, Vec2 screen) {
        Input::BeginFrame();
        Input::SetPointer(down, screen);
        rt.Frame(1.0 / 60);
    }
    Runtime rt;
    GameObject* canvas = nullptr;
};

TEST_F(UiPointerTest, ButtonClicksOnlyWhenLiftedOverItself) {
    int clicks = 0;
    Button* b = Widget("buttonUpgrade", canvas, {200, 200}, {100, 100})->AddComponent<Button>();
    b->Bind("GameUI.OpenBonusWindow", [&] { ++clicks; });

    Step(true, S({200, 200}));
    EXPECT_TRUE(b->pressed());
    Step(false, S({210, 190}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->pressed());

    Step(true, S({200, 200}));
    Step(true, S({600, 600}));
    EXPECT_FALSE(b->pressed()) << "slid off, it no longer looks pressed";
    Step(false, S({600, 600}));  // slid off before lifting
    EXPECT_EQ(clicks, 1);

    Step(true, S({200, 200}));
    Step(true, S({600, 600}));
    Step(true, S({205, 195}));
    EXPECT_TRUE(b->pressed()) << "back on it, it looks pressed again";
    Step(false, S({205, 195}));
    EXPECT_EQ(clicks, 2) << "and the lift there clicks";

    b->SetInteractable(false);
    Step(true, S({200, 200}));
    Step(false, S({200, 200}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointerTest, SliderFollowsThePointerAlongTheTrackItsKnobIsDrawnOn) {
    Slider* s = Widget("MainVolume", canvas, {500, 1000}, {400, 40})->AddComponent<Slider>();
    s->SetRange(-80, 0);
    float heard = 1;
    s->onValueChanged.push_back([&](float v) { heard = v; });
    // The knob's centre runs from half a knob inside the left end to half a knob inside
    // the right one.
    const ui::SliderParts parts = ui::SliderLayout(ui::ScreenRect(s->gameObject(), Screen::size()));
    ASSERT_GT(parts.knob, 20.0f);
    EXPECT_FLOAT_EQ(parts.trackX, 300 + parts.knob / 2);
    EXPECT_FLOAT_EQ(parts.trackWidth, 400 - parts.knob);
    struct Case {
        float x, value;
    };
    const Case cases[] = {
        {parts.trackX + parts.trackWidth / 4, -60},  // a quarter of the way
        {parts.trackX, -80},                         // on the knob drawn at the lowest value
        {parts.trackX + parts.trackWidth, 0},        // and at the highest
        {302, -80},                                  // at the end, beyond the knob's centre
        {900, 0},                                    // past the end
    };
    bool down = false;
    for (const Case& c : cases) {
        Step(true, S({c.x, 1000}));
        EXPECT_NEAR(s->value(), c.value, 1e-3f) << c.x << (down ? " dragged" : " pressed");
        down = true;
    }
    EXPECT_FLOAT_EQ(heard, 0);
    Step(false, S({900, 1000}));
}

TEST_F(UiPointerTest, DraggingAListScrollsItAndDoesNotClickItsButton) {
    GameObject* view = Widget("scrollRect", canvas, {540, 960}, {600, 800});
    view->AddComponent<Image>();  // the viewport backdrop catches the wheel
    ScrollView* sv = view->AddComponent<ScrollView>();
    GameObject* content = rt.CreateObject("contentPanel", view->transform());
    auto* cr = content->AddComponent<RectTransform>();
    cr->SetAnchors({0, 1}, {0, 1});
    cr->SetPivot({0, 1});
    cr->SetSizeDelta({600, 2000});
    sv->content = cr;
    int clicks = 0;
    GameObject* entryObj = Widget("entry", content, {300, -100}, {500, 150});
    entryObj->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
    Button* entry = entryObj->AddComponent<Button>();
    entry->Bind("CollectionController.Open", [&] { ++clicks; });

    Vec2 at = ui::ScreenRect(entryObj, Screen::size()).center();
    Step(true, at);
    Step(true, {at.x, at.y - 100});  // finger up the screen: the list moves up
    Step(true, {at.x, at.y - 300});
    Step(false, {at.x, at.y - 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(cr->anchoredPosition().y, 300, 1e-3f);
    EXPECT_NEAR(sv->normalizedPosition().y, 1 - 300.0f / 1200, 1e-4f);

    Step(false, at);  // hover back over the list
    Input::BeginFrame();
    Input::AddScroll({0, 1});  // a wheel notch up shows earlier entries
    rt.Frame(1.0 / 60);
    EXPECT_NEAR(cr->anchoredPosition().y, 300 - sv->scrollSensitivity, 1e-3f);
}

}  // namespace
}  // namespace mi

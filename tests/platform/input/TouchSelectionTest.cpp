// Picking, dragging and letting go of board objects with a finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/Selectable.h"
#include "platform/input/SelectionDrag.h"
#include "platform/input/TouchSelection.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"

namespace mi {
namespace {

// Records what the facility did and what state it showed when each hook ran.
class RecordingSelectable : public Selectable {
public:
    // Element must set this before the object can be selected, as the hooks use it without a null
    // check.
    std::vector<std::string>* log = nullptr;
    // The place the hook saw, which tells whether the last drag step was applied before or after
    // the deselect.
    Vec3 positionAtDeselect;

protected:
    void OnSelect() override {
        log->push_back(gameObject()->name + " select hook, selected=" + (isSelected() ? "1" : "0"));
    }
    void OnDeselect() override {
        positionAtDeselect = transform()->position();
        log->push_back(gameObject()->name + " deselect hook, selected=" + (isSelected() ? "1" : "0"));
    }
};

class TouchSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Log::SetQuiet(true);
        // Gives every test an error count that starts at zero, which the missing camera test
        // relies on.
        Log::ClearErrors();
        Screen::width = 540;
        Screen::height = 960;
        rt.CreateObject("touch")->AddComponent<TouchSelection>();
        GameObject* camObj = rt.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        // The camera looks from negative z, so of two objects in front of it the one with the
        // smaller z is nearer.
        camObj->transform()->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        // This is half the height of the view: 960 px cover 9.6 units, and 540 px cover 5.4.
        cam->SetOrthographicSize(4.8f);  // 100 px per world unit
    }
    void TearDown() override {
        Input::Reset();
        Log::SetQuiet(false);
    }

    // Builds an object that can be picked and dragged: the collider gives it an area to hit and
    // the renderer the sorting order that settles overlaps. Listeners and hooks write to the same
    // log, so the log shows the order in which they ran.
    RecordingSelectable* Element(const std::string& name, Vec3 at, int sortingOrder = 0) {
        GameObject* obj = rt.CreateObject(name);
        obj->transform()->SetPosition(at);
        obj->AddComponent<CircleCollider2D>()->radius = 0.5f;
        obj->AddComponent<SpriteRenderer>()->SetSortingOrder(sortingOrder);
        auto* sel = obj->AddComponent<RecordingSelectable>();
        sel->log = &log;
        // The name is captured by copy, because the listener runs long after this call has
        // returned.
        sel->onSelect.push_back([this, name] { log.push_back(name + " select listener"); });
        sel->onSelectUp.push_back(
            [this, name](int f) { log.push_back(name + " up listener " + std::to_string(f)); });
        sel->onDeselect.push_back([this, name] { log.push_back(name + " deselect listener"); });
        obj->AddComponent<SelectionDrag>();
        return sel;
    }
    // One frame with the finger at a world point.
    void Step(bool down, Vec2 world) {
        Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        // The pointer is set before the frame runs, so the components see it in this very frame.
        // The point is projected at depth 0, which serves objects at other depths too, as an
        // orthographic view does not shift with depth.
        Input::BeginFrame();
        Input::SetPointer(down, {s.x, s.y});
        rt.Frame(1.0 / 60);
    }

    Runtime rt;
    Camera* cam = nullptr;
    std::vector<std::string> log;
};

TEST_F(TouchSelectionTest, FingerDownSelectsTheTopmostUnderIt) {
    struct Case {
        const char* what;
        int orderA, orderB;
        float zA, zB;
        const char* picked;
    };
    const Case cases[] = {
        {"higher sorting order wins", 5, 1, 0, 0, "A"},
        {"sorting order beats nearness", 1, 0, 0, -1, "A"},
        {"same order: nearer the camera wins", 0, 0, -1, 0, "A"},
        {"full tie: the one made last wins", 0, 0, 0, 0, "B"},
    };
    for (const Case& c : cases) {
        RecordingSelectable* a = Element("A", {0, 0, c.zA}, c.orderA);
        // The centres are 0.3 apart and the radius is 0.5, so a finger at 0.15 is inside both
        // circles and equally far from each centre. Only sorting order, depth and age are left to
        // decide.
        RecordingSelectable* b = Element("B", {0.3f, 0, c.zB}, c.orderB);
        Step(true, {0.15f, 0});
        EXPECT_EQ(a->isSelected(), std::string(c.picked) == "A") << c.what;
        EXPECT_EQ(b->isSelected(), std::string(c.picked) == "B") << c.what;
        Step(false, {0.15f, 0});
        rt.Destroy(a->gameObject());
        rt.Destroy(b->gameObject());
        // Carries out the two Destroy calls, so the objects of this case are not under the finger
        // in the next.
        rt.Frame(1.0 / 60);
    }
}

TEST_F(TouchSelectionTest, DragFollowsTheFingerKeepingTheGrabOffsetAndDepth) {
    RecordingSelectable* e = Element("E", {1, 1, -0.5f});
    Step(true, {1.2f, 0.9f});  // picked 0.2 right of and 0.1 below its centre
    ASSERT_TRUE(e->isSelected());
    // The centre lies at (1, 1) - (1.2, 0.9) = (-0.2, 0.1) from the finger, so a finger at (2.2,
    // 2.9) puts it at (2.0, 3.0).
    Step(true, {2.2f, 2.9f});
    Vec3 p = e->transform()->position();
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, -0.5f);
    // The lift frame's own position counts: the drop happens where the finger let go.
    Step(false, {-1.2f, -1.1f});
    EXPECT_FALSE(e->isSelected());
    // The same offset on the lift point: -1.2 - 0.2 = -1.4 and -1.1 + 0.1 = -1.0. The hook read
    // these values, so the final move comes before the deselect.
    EXPECT_NEAR(e->positionAtDeselect.x, -1.4f, 1e-4f);
    EXPECT_NEAR(e->positionAtDeselect.y, -1.0f, 1e-4f);
    // After the lift the object stays put.
    Step(false, {3, 3});
    EXPECT_NEAR(e->transform()->position().x, -1.4f, 1e-4f);
}

TEST_F(TouchSelectionTest, HooksRunAfterTheFacilityInOrder) {
    Element("E", {0, 0, 0});
    Step(true, {0, 0});
    Step(true, {0.5f, 0});
    Step(false, {0.5f, 0});
    // Listeners run before the hook of the same event, and the up listener before the deselect
    // one. The flag has already changed when each hook reads it, and the drag step in between logs
    // nothing.
    const std::vector<std::string> expected = {
        "E select listener",   "E select hook, selected=1",   "E up listener 0",
        "E deselect listener", "E deselect hook, selected=0",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(TouchSelectionTest, SwitchedOffSelectableIsNotPickedAndDoesNotShieldWhatLiesBelow) {
    RecordingSelectable* below = Element("below", {0, 0, 0}, 0);
    // The higher order would win the pick, so only being switched off lets the press through to
    // the object below.
    RecordingSelectable* above = Element("above", {0, 0, 0}, 9);
    above->SetEnabled(false);
    Step(true, {0, 0});
    EXPECT_FALSE(above->isSelected());
    EXPECT_TRUE(below->isSelected());
    Step(false, {0, 0});

    below->SetEnabled(false);
    Step(true, {0, 0});
    EXPECT_FALSE(below->isSelected());
    // The five lines are one full round of the lower object: two on select, one on up and two on
    // deselect. The second press adds none.
    EXPECT_EQ(log.size(), 5u) << "nothing more happened";
}

TEST_F(TouchSelectionTest, SwitchedOffDragSelectsWithoutMoving) {
    RecordingSelectable* e = Element("E", {0, 0, 0});
    // Only the drag is off while the Selectable stays on, so being selected does not depend on
    // being movable.
    e->gameObject()->GetComponent<SelectionDrag>()->SetEnabled(false);
    Step(true, {0, 0});
    Step(true, {2, 2});
    EXPECT_TRUE(e->isSelected());
    EXPECT_EQ(e->transform()->position(), (Vec3{0, 0, 0}));
}

TEST_F(TouchSelectionTest, SwitchingOffAHeldObjectLetsGoOnceAndStopsTheDrag) {
    RecordingSelectable* e = Element("E", {0, 0, 0});
    Step(true, {0, 0});
    e->SetEnabled(false);  // a boss fight starts while the element is held
    // No frame has run since the switch, so the object is let go inside SetEnabled itself and not
    // at the next update.
    EXPECT_FALSE(e->isSelected());
    Step(true, {2, 0});
    EXPECT_EQ(e->transform()->position(), (Vec3{0, 0, 0}));
    Step(false, {2, 0});
    // Counts the matching lines, each comparison adding 0 or 1. The real lift in the last step
    // must not add a second deselect.
    int deselects = 0;
    for (const auto& line : log) deselects += line == "E deselect hook, selected=0";
    EXPECT_EQ(deselects, 1);
}

TEST_F(TouchSelectionTest, DeselectHookMayDestroyTheObject) {
    RecordingSelectable* a = Element("A", {0, 0, 0});
    // Asks for the destruction in the middle of the lift, with the deselect hook still to run. The
    // extra step with the finger up then runs a frame after the object is gone.
    a->onDeselect.push_back([this, a] { rt.Destroy(a->gameObject()); });
    Step(true, {0, 0});
    Step(false, {0, 0});
    Step(false, {0, 0});
    EXPECT_EQ(rt.Find("A"), nullptr);
}

TEST_F(TouchSelectionTest, FingerDownOnAnInterfaceControlSelectsNothing) {
    RecordingSelectable* e = Element("E", {0, 0, 0});
    GameObject* canvas = rt.CreateObject("mainCanvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = rt.CreateObject("tapButton", canvas->transform());
    // World point (0, 0) falls on the middle of the screen, so the button covers the element's
    // centre.
    button->AddComponent<RectTransform>()->SetSizeDelta({200, 200});  // centred on screen
    button->AddComponent<Button>();
    Step(true, {0, 0});
    EXPECT_FALSE(e->isSelected());
    Step(false, {0, 0});

    // The same press now gets through with the canvas still in place, so it was the button that
    // held it back.
    button->SetActive(false);
    Step(true, {0, 0});
    EXPECT_TRUE(e->isSelected());
}

TEST_F(TouchSelectionTest, MissingCameraIsReportedOnceAndSelectsNothing) {
    RecordingSelectable* e = Element("E", {0, 0, 0});
    Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
    // The camera still exists and only loses its tag, which is enough for the selection not to
    // find it.
    cam->gameObject()->tag = "Untagged";
    // The finger stays down through all three frames, and the error must still have been logged
    // just once at the end.
    for (int i = 0; i < 3; ++i) {
        Input::BeginFrame();
        Input::SetPointer(true, {s.x, s.y});
        rt.Frame(1.0 / 60);
    }
    EXPECT_FALSE(e->isSelected());
    EXPECT_EQ(Log::Errors().size(), 1u);
}

}  // namespace
}  // namespace mi

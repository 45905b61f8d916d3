// Dragging a physics body with the pointer: picked up light, weightless and upright,
// lifted, following the pointer, and given its weight back when let go.
#include <gtest/gtest.h>

#include <string>

#include "board/ObjectControl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace mi {
namespace {

// Made after the ObjectControl, so its Update sees what the drag did this frame before
// the physics step moves anything.
class HeightProbe : public Component {
public:
    Ref<Transform> watched;
    float seenY = 0;
    void Update() override {
        // The reference reads null once the watched object is destroyed; seenY then keeps the last
        // height seen.
        if (Transform* t = watched.Get()) seenY = t->position().y;
    }
};

// Each test gets its own runtime with a camera, one ObjectControl, one draggable body at (1, 1)
// and a floor. Tests drive it through Frame with world coordinates and then look at the body and
// at what the control holds.
class ObjectControlTest : public ::testing::Test {
protected:
    static constexpr float kStartMass = 2.5f;

    void SetUp() override {
        // Input, Log and Screen are static and outlive a test, so input and old errors are cleared
        // before anything is built.
        Input::Reset();
        Log::SetQuiet(true);
        Log::ClearErrors();
        Screen::width = 540;
        Screen::height = 960;
        GameObject* camObj = rt.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform()->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        // The orthographic size is half the view height, so 960 px cover 9.6 units.
        cam->SetOrthographicSize(4.8f);  // 100 px per world unit, (270, 480) is the origin

        control = rt.CreateObject("control")->AddComponent<ObjectControl>();
        // Two tags, so the tests can tell a search through the whole list from a look at the first
        // entry.
        control->tags = {"Element", "Gift"};
        control->_camera = cam;
        control->mode = ProjectMode::Project2D;

        element = Body("element", "Element", {1, 1});
        probe = rt.CreateObject("probe")->AddComponent<HeightProbe>();
        probe->watched = element->transform();
        // A floor under everything, so a released body has somewhere to land.
        GameObject* floor = rt.CreateObject("floor");
        floor->transform()->SetPosition({0, -4, 0});
        floor->AddComponent<BoxCollider2D>()->size = {20, 1};
        // One frame with the pointer up lets the new components run before a test presses
        // anything.
        Frame(false, {0, 0});
    }
    void TearDown() override {
        Input::Reset();
        Log::SetQuiet(false);
    }

    // Makes a round body of radius 0.5 that meets the conditions for being picked up if its tag is
    // served: a tag, a collider and a Rigidbody2D.
    GameObject* Body(const std::string& name, const std::string& tag, Vec2 at) {
        GameObject* obj = rt.CreateObject(name);
        obj->tag = tag;
        obj->transform()->SetPosition({at.x, at.y, 0});
        obj->AddComponent<CircleCollider2D>()->radius = 0.5f;
        auto* rb = obj->AddComponent<Rigidbody2D>();
        rb->SetMass(kStartMass);
        rb->SetGravityScale(0);  // resting in place until dragged
        return obj;
    }
    // Screen y grows downwards while world y grows upwards, hence the minus: world (1.2, 1)
    // becomes pixel (390, 380).
    static Vec2 ScreenOf(Vec2 world) { return {270 + 100 * world.x, 480 - 100 * world.y}; }
    void Frame(bool down, Vec2 world) {
        // The order matters: BeginFrame opens the new input frame, the pointer is set in it, and
        // then the runtime's frame reads it.
        Input::BeginFrame();
        Input::SetPointer(down, ScreenOf(world));
        rt.Frame(1.0 / 60);
    }
    Rigidbody2D* Rb(GameObject* obj) { return obj->GetComponent<Rigidbody2D>(); }

    // The physics world is built on rt, so rt has to be declared first; it is then also destroyed
    // last.
    Runtime rt;
    PhysicsWorld2D world{rt};
    // These point at objects made through rt; the fixture never deletes them itself.
    Camera* cam = nullptr;
    ObjectControl* control = nullptr;
    GameObject* element = nullptr;
    HeightProbe* probe = nullptr;
};

TEST_F(ObjectControlTest, PickingUpMakesTheBodyLightWeightlessUprightAndLiftsIt) {
    // A scale that is neither 0 nor 1 shows that picking up really writes 0; the fixture's own 0
    // would pass without it.
    Rb(element)->SetGravityScale(0.7f);
    // The press lands 0.2 off the centre but inside the radius of 0.5. The body's centre then
    // moves to x = 1.2, so no offset between grip and centre is kept.
    Frame(true, {1.2f, 1});
    EXPECT_EQ(control->curObj.Get(), element->transform());
    // The control keeps the original mass while it holds the body, since the body itself now
    // carries the tiny one.
    EXPECT_EQ(control->mass, kStartMass);
    Rigidbody2D* rb = Rb(element);
    EXPECT_EQ(rb->mass(), 0.0001f);
    EXPECT_EQ(rb->gravityScale(), 0.0f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_FLOAT_EQ(probe->seenY, 1.5f);  // lifted half a unit the moment it was taken
    // By the end of the frame it is under the pointer.
    EXPECT_NEAR(element->transform()->position().x, 1.2f, 1e-3f);
    EXPECT_NEAR(element->transform()->position().y, 1.0f, 1e-3f);
}

TEST_F(ObjectControlTest, TheHeldBodyFollowsThePointer) {
    Frame(true, {1, 1});
    const Vec2 path[] = {{1.5f, 0.5f}, {-2, -1}, {3, 2.5f}, {-0.25f, 3}};
    for (Vec2 p : path) {
        // One frame per point: the body has to arrive in the same frame, even over a jump of
        // several units, and not trail behind.
        Frame(true, p);
        EXPECT_NEAR(element->transform()->position().x, p.x, 1e-3f);
        EXPECT_NEAR(element->transform()->position().y, p.y, 1e-3f);
    }
    EXPECT_EQ(element->transform()->eulerAngles().z, 0.0f);
}

TEST_F(ObjectControlTest, LettingGoRestoresMassGravityAndTurningAndTheBodyFalls) {
    Frame(true, {1, 1});
    Frame(true, {0, 2});
    Frame(false, {0, 2});
    EXPECT_EQ(control->curObj.Get(), nullptr);
    Rigidbody2D* rb = Rb(element);
    EXPECT_EQ(rb->mass(), kStartMass);
    // The mass returns to what it was, but gravity is set to 1 whatever it was before: this body
    // started with 0.
    EXPECT_EQ(rb->gravityScale(), 1.0f);
    EXPECT_FALSE(rb->freezeRotation());
    // Let go of, it falls onto the floor (top at -3.5) and comes to rest there.
    for (int i = 0; i < 180; ++i) Frame(false, {0, 2});
    EXPECT_NEAR(element->transform()->position().y, -3.0f, 0.05f);
}

TEST_F(ObjectControlTest, OnlyBodiesWithOneOfTheTagsArePicked) {
    GameObject* gift = Body("gift", "Gift", {-2, 0});
    GameObject* thief = Body("thief", "Thief", {2, -2});
    // Right tag and a collider but no Rigidbody2D, so the tag alone cannot be what makes an object
    // draggable.
    GameObject* noBody = rt.CreateObject("label");
    noBody->tag = "Element";
    noBody->transform()->SetPosition({-2, -2, 0});
    noBody->AddComponent<CircleCollider2D>()->radius = 0.5f;
    struct Case {
        const char* what;
        Vec2 at;
        GameObject* picked;
    };
    const Case cases[] = {
        {"an element", {1, 1}, element},
        {"a gift, the second tag", {-2, 0}, gift},
        {"a tag not served", {2, -2}, nullptr},
        {"a collider without a body", {-2, -2}, nullptr},
        {"empty space", {0, -1}, nullptr},
    };
    // Each case presses and lets go, so the next one starts with empty hands. Released bodies
    // begin to fall, which disturbs nothing because no later case points at the places they leave.
    for (const Case& c : cases) {
        Frame(true, c.at);
        GameObject* got = control->curObj ? control->curObj->gameObject() : nullptr;
        EXPECT_EQ(got, c.picked) << c.what;
        Frame(false, c.at);
    }
    EXPECT_EQ(Rb(thief)->mass(), kStartMass);
}

TEST_F(ObjectControlTest, APointerHeldOverNothingPicksUpWhatItIsMovedOnto) {
    // The pointer goes down here and stays down. The pick in the next frame therefore depends on
    // the pointer being held, not on the moment of the press.
    Frame(true, {-3, -2});
    EXPECT_EQ(control->curObj.Get(), nullptr);
    Frame(true, {1, 1});
    EXPECT_EQ(control->curObj.Get(), element->transform());
    // Once something is held, passing over another body does not swap it.
    GameObject* gift = Body("gift", "Gift", {3, 3});
    Frame(true, {3, 3});
    EXPECT_EQ(control->curObj.Get(), element->transform());
    // The untouched mass shows the second body was not even briefly taken.
    EXPECT_EQ(Rb(gift)->mass(), kStartMass);
}

TEST_F(ObjectControlTest, ABodyDestroyedWhileHeldIsLetGoQuietly) {
    Frame(true, {1, 1});
    rt.Destroy(element);
    // Two more frames with the pointer still down, so the control has to cope with its body gone
    // more than once.
    Frame(true, {1, 2});
    Frame(true, {1, 3});
    EXPECT_EQ(control->curObj.Get(), nullptr);
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(ObjectControlTest, SwitchedOffMidDragItStillGivesTheWeightBack) {
    Frame(true, {1, 1});
    control->SetEnabled(false);
    // No frame runs between switching off and this check, so disabling has to release the body at
    // once and not in a later update.
    EXPECT_EQ(Rb(element)->mass(), kStartMass);
    EXPECT_EQ(Rb(element)->gravityScale(), 1.0f);
}

TEST_F(ObjectControlTest, InTwoDModeItMakesItsCameraOrthographic) {
    auto* other = rt.CreateObject("control2")->AddComponent<ObjectControl>();
    // The fixture leaves the camera orthographic, so it is switched away first; otherwise the
    // check would pass with nothing done.
    cam->SetOrthographic(false);
    other->_camera = cam;
    other->mode = ProjectMode::Project2D;
    Frame(false, {0, 0});
    EXPECT_TRUE(cam->orthographic());
}

TEST_F(ObjectControlTest, ThreeDModeFollowsXTakesDepthFromTheCameraHeightAndRaisesByTheWheel) {
    control->mode = ProjectMode::Project3D;
    control->step = 5;
    cam->transform()->SetPosition({0, 2, -10});  // the screen centre is now (0, 2)
    // ScreenOf assumes a camera at height 0. With the camera at 2 the offset has to be taken off
    // first: world (1, 1) becomes pixel (370, 580).
    auto screenOf3D = [](Vec2 world) { return Vec2{270 + 100 * world.x, 480 - 100 * (world.y - 2)}; };
    Input::BeginFrame();
    Input::SetPointer(true, screenOf3D({1, 1}));
    rt.Frame(1.0 / 60);
    ASSERT_EQ(control->curObj.Get(), element->transform());
    // Picked and lifted; the move keeps its height, x goes to the pointer's, z to the
    // camera's z plus its height.
    EXPECT_NEAR(element->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(element->transform()->position().y, 1.5f, 1e-3f);
    EXPECT_EQ(element->transform()->position().z, -10.0f + 2.0f);
    Input::BeginFrame();
    // The pointer moves down to y = 0, yet the expected height only grows by the wheel's share: in
    // this mode pointer y does not steer the body's height.
    Input::SetPointer(true, screenOf3D({2, 0}));
    Input::AddScroll({0, 0.1f});
    rt.Frame(1.0 / 60);
    EXPECT_NEAR(element->transform()->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(element->transform()->position().y, 2.0f, 1e-3f);  // 1.5 + 0.1 × 5
    Input::BeginFrame();
    Input::SetPointer(false, screenOf3D({2, 0}));
    rt.Frame(1.0 / 60);
    EXPECT_EQ(Rb(element)->gravityScale(), 1.0f);
    EXPECT_EQ(Rb(element)->mass(), kStartMass);
}

}  // namespace
}  // namespace mi

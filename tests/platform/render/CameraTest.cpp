// Screen-to-world conversion of the orthographic camera, and finding the main camera.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace mi {
namespace {

// Compares each axis on its own with a small tolerance for float rounding, and prints the label so
// that a failing table row can be told apart.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is static and some tests change it, so it is set afresh before each one.
        Screen::width = 540;
        Screen::height = 960;
        GameObject* obj = rt.CreateObject("Main Camera");
        obj->tag = "MainCamera";
        obj->transform()->SetPosition({2, -1, -10});
        cam = obj->AddComponent<Camera>();
        // The size is half the visible height: 2 * 4.8 units over 960 px gives 0.01 units per
        // pixel.
        cam->SetOrthographicSize(4.8f);  // 960 px high: 100 px per world unit
    }
    Runtime rt;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, ScreenCornersAndCentreLandWhereTheViewShowsThem) {
    struct Case {
        const char* what;
        Vec3 screen, world;
    };
    // Screen y grows downwards and world y upwards, so the top-left pixel maps to y = -1 + 4.8.
    // Half the width is 270 px, or 2.7 units. The screen z is a distance from the camera: 10 in
    // front of z = -10 gives 0, and 0 stays at -10.
    const Case cases[] = {
        {"centre", {270, 480, 10}, {2, -1, 0}},
        {"top-left", {0, 0, 10}, {2 - 2.7f, -1 + 4.8f, 0}},
        {"bottom-right", {540, 960, 10}, {2 + 2.7f, -1 - 4.8f, 0}},
        {"100 px right and down", {370, 580, 0}, {3, -2, -10}},
    };
    for (const Case& c : cases) ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, c.what);
}

TEST_F(CameraTest, RoundTripHoldsForTheWholeScreenAndForAViewport) {
    // The empty rect means the whole screen. Some points lie outside the second viewport, so the
    // conversion has to hold beyond its edges too.
    const Rect viewports[] = {{}, {100, 50, 300, 600}};
    const Vec3 points[] = {{0, 0, 0}, {13, 700, 4}, {539, 959, 10}, {250, 300, 1}};
    for (const Rect& vp : viewports) {
        cam->SetPixelRect(vp);
        for (Vec3 p : points)
            ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p)), p, "round trip");
    }
    // In a viewport, its own centre shows the camera's position.
    cam->SetPixelRect({100, 50, 300, 600});
    ExpectNear(cam->ScreenToWorldPoint({250, 350, 10}), {2, -1, 0}, "viewport centre");
    // With a viewport set, its height of 600 px replaces the screen's 960 in the scale.
    EXPECT_FLOAT_EQ(cam->UnitsPerPixel(), 2 * 4.8f / 600);
}

TEST_F(CameraTest, ViewportFollowsTheScreenUntilOneIsSet) {
    Screen::width = 1080;
    Screen::height = 1920;
    EXPECT_EQ(cam->pixelHeight(), 1920);
    cam->SetPixelRect({0, 0, 200, 400});
    Screen::width = 10;
    EXPECT_EQ(cam->pixelHeight(), 400);
}

TEST_F(CameraTest, MainIsTheTaggedActiveEnabledCamera) {
    GameObject* other = rt.CreateObject("UI Camera");
    other->AddComponent<Camera>();
    // The second camera is active and enabled but has no tag yet, so it is not a candidate, and
    // hiding the first one leaves none.
    EXPECT_EQ(Camera::main(), cam);
    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam->gameObject()->SetActive(true);
    other->tag = "MainCamera";
    // Both cameras carry the tag now, and switching off the first one's component is enough to
    // pass the role on.
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
}

}  // namespace
}  // namespace mi

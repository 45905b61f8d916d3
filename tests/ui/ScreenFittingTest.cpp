// The canvases follow the screen's height on ordinary portrait screens and its width
// otherwise; the pixel camera sizes itself at creation and only keeps up when asked to.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/store/Preferences.h"
#include "platform/store/StoreTestSupport.h"
#include "save/SaveKeys.h"
#include "ui/Ortho2dCamera.h"
#include "ui/ScreenManager.h"

namespace mi {
namespace {

// Each case gets its own preferences folder, filled before the runtime exists, so the manager
// meets the stored value on its first look. One frame must be enough to fit both canvases.
TEST(ScreenManagerTest, EveryCanvasFollowsTheHeightOnlyOnAnOrdinaryPortraitScreen) {
    struct Case {
        const char* screen;
        int screenSize;  // -1: never stored
        float match;
    };
    const Case cases[] = {
        {"1080 x 1920", 1, 1},
        {"1080 x 2340", 2, 0},
        {"landscape", 0, 0},
        {"never stored", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        test::TempFolder folder;
        Preferences::Open(folder.Path());
        // With -1 the key is left out of the empty store, so that case tests the fallback, which
        // must give 0 just as a stored 0 does.
        if (c.screenSize >= 0) Preferences::SetInt(keys::kScreenSize, c.screenSize);
        {
            // The inner block ends the runtime while the preferences are still open; they are
            // abandoned only after the scene is gone.
            Runtime rt;
            auto* shown = rt.CreateObject("hud")->AddComponent<CanvasScaler>();
            GameObject* windowObj = rt.CreateObject("window");
            auto* hidden = windowObj->AddComponent<CanvasScaler>();
            windowObj->SetActive(false);  // a window not open yet is fitted all the same
            // No case expects 0.5, so a scaler that was never touched fails whether the wanted
            // match is 0 or 1.
            shown->SetMatchWidthOrHeight(0.5f);
            hidden->SetMatchWidthOrHeight(0.5f);
            auto* manager = rt.CreateObject("ScreenManager")->AddComponent<ScreenManager>();
            manager->allCanvases = {Ref<CanvasScaler>(shown), Ref<CanvasScaler>(hidden)};
            rt.Frame(1.0 / 60);
            EXPECT_EQ(shown->matchWidthOrHeight(), c.match);
            EXPECT_EQ(hidden->matchWidthOrHeight(), c.match);
        }
        Preferences::Abandon();
    }
}

class Ortho2dCameraTest : public ::testing::Test {
protected:
    // The camera starts out perspective with size 5, values the fit has to change visibly or leave
    // alone. The construction scope closes on return, so the caller gets a fit that has already
    // woken. The camera field then points at the newest camera, while earlier ones stay in the
    // runtime.
    Ortho2dCamera* MakeCamera(float viewHeight, bool uniform, bool autoSetUniform) {
        GameObject* obj = rt.CreateObject("camera");
        Runtime::ConstructionScope building(rt);  // the fields are set before it wakes, as scene data is
        camera = obj->AddComponent<Camera>();
        camera->SetOrthographic(false);
        camera->SetOrthographicSize(5);
        camera->SetPixelRect({0, 0, 1080, viewHeight});
        auto* fit = obj->AddComponent<Ortho2dCamera>();
        fit->uniform = uniform;
        fit->autoSetUniform = autoSetUniform;
        return fit;
    }
    Runtime rt;
    Camera* camera = nullptr;
};

// No frame is run here, so the projection and size must be set on waking. The odd height shows the
// rounding: 1921 / 2 is 960.5, and 960 is expected.
TEST_F(Ortho2dCameraTest, AtCreationTheCameraTurnsOrthographicAndAPixelIsAUnit) {
    Ortho2dCamera* fit = MakeCamera(1921, true, false);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_EQ(camera->orthographicSize(), 960) << "half the view's height, whole pixels";
    EXPECT_TRUE(fit->camera2D.Is(camera));
}

// The autoSetUniform flag is on and a frame passes, yet the size stays 5: without uniform that
// flag has no effect on the size.
TEST_F(Ortho2dCameraTest, WithoutUniformOnlyTheProjectionChanges) {
    MakeCamera(1920, false, true);
    rt.Frame(1.0 / 60);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_EQ(camera->orthographicSize(), 5);
}

// The first size is 1920 / 2 = 960 in both rounds. After the view grows to 2340, the following
// camera must reach 1170 within one frame, and the other must keep 960.
TEST_F(Ortho2dCameraTest, ALaterChangeOfTheViewIsFollowedOnlyWithAutoSetUniform) {
    for (bool follow : {false, true}) {
        SCOPED_TRACE(follow ? "autoSetUniform" : "set once");
        MakeCamera(1920, true, follow);
        rt.Frame(1.0 / 60);
        camera->SetPixelRect({0, 0, 1080, 2340});
        rt.Frame(1.0 / 60);
        EXPECT_EQ(camera->orthographicSize(), follow ? 1170 : 960);
    }
}

TEST_F(Ortho2dCameraTest, AViewTooSmallToMatchOrNoCameraLeavesThingsAsTheyAre) {
    Log::ClearErrors();
    MakeCamera(1, true, true);
    rt.Frame(1.0 / 60);
    // Half of one pixel is 0 in whole pixels, which is no usable size, so the 5 set beforehand has
    // to survive both the waking and the frame.
    EXPECT_EQ(camera->orthographicSize(), 5);
    EXPECT_TRUE(Log::Errors().empty()) << "a one-pixel view is no error";

    rt.CreateObject("no camera")->AddComponent<Ortho2dCamera>();
    rt.Frame(1.0 / 60);
    // The count is asserted before the first entry is read, as indexing an empty list would be
    // undefined. It also shows that the missing camera is reported once.
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("has no camera"), std::string::npos);
    Log::ClearErrors();
}

}  // namespace
}  // namespace mi

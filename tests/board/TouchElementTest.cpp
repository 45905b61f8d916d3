// Every finger on the screen is handed on each frame, while time runs.
#include <gtest/gtest.h>

#include <vector>

#include "board/TouchElement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace mi {
namespace {

// Keeps one entry per call, so an empty entry, a call without touches, can be told from no call at
// all.
class RecordingTouchElement : public TouchElement {
public:
    std::vector<std::vector<Vec2>> handed;
    void ToRaycast(const std::vector<Vec2>& inputPoints) override { handed.push_back(inputPoints); }
};

TEST(TouchElementTest, HandsOnEveryTouchEachFrameUnlessTimeStands) {
    Input::Reset();
    Runtime rt;
    auto* touch = rt.CreateObject("touch")->AddComponent<RecordingTouchElement>();
    // No finger is down in this frame, yet an empty list must still be handed on.
    Input::BeginFrame();
    rt.Frame(1.0 / 60);
    Input::BeginFrame();
    Input::SetPointer(true, {10, 20});
    Input::SetFinger(1, true, {30, 40});
    rt.Frame(1.0 / 60);
    // Both fingers are still down here, so only the halted clock can keep a third entry away.
    Time::timeScale = 0;
    Input::BeginFrame();
    rt.Frame(1.0 / 60);
    // The time scale is static, so it is put back before the assertions, one of which could end
    // the test early.
    Time::timeScale = 1;
    ASSERT_EQ(touch->handed.size(), 2u);
    EXPECT_TRUE(touch->handed[0].empty());
    EXPECT_EQ(touch->handed[1], (std::vector<Vec2>{{10, 20}, {30, 40}}));
    Input::Reset();
}

}  // namespace
}  // namespace mi

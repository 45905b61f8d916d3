// Finger phases as the feeder reports pointer state frame by frame.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace mi {
namespace {

// Feeds the static Input state by hand and reads back what the game would see. Each simulated
// frame opens with BeginFrame, followed by the pointer, finger or scroll events that fall into it;
// phases, deltas and scroll are then relative to that frame. A touch still counts in the frame in
// which it ends and is gone in the next. The state is shared by all tests, so it is reset on both
// sides of each one.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, PointerPhasesFollowDownMoveHoldAndLift) {
    struct Frame {
        bool down;
        Vec2 pos;
        int count;
        // Compared only when count is not 0; the Began in the rows without a touch is just a
        // filler.
        TouchPhase phase;
        bool button, buttonDown, buttonUp;
    };
    const Frame frames[] = {
        {false, {5, 5}, 0, TouchPhase::Began, false, false, false},  // hovering: no touch
        {true, {10, 10}, 1, TouchPhase::Began, true, true, false},
        {true, {10, 10}, 1, TouchPhase::Stationary, true, false, false},
        {true, {30, 10}, 1, TouchPhase::Moved, true, false, false},
        {false, {40, 10}, 1, TouchPhase::Ended, false, false, true},
        {false, {40, 10}, 0, TouchPhase::Began, false, false, false},
    };
    int n = 0;
    for (const Frame& f : frames) {
        Input::BeginFrame();
        Input::SetPointer(f.down, f.pos);
        // Stops the test on a mismatch, because GetTouch(0) below relies on a touch being there.
        ASSERT_EQ(Input::touchCount(), f.count) << "frame " << n;
        if (f.count) {
            EXPECT_EQ(Input::GetTouch(0).phase, f.phase) << "frame " << n;
        }
        EXPECT_EQ(Input::GetMouseButton(0), f.button) << "frame " << n;
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.buttonDown) << "frame " << n;
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.buttonUp) << "frame " << n;
        // The position follows the pointer even in the rows where it is up and no touch exists.
        EXPECT_EQ(Input::mousePosition().xy(), f.pos) << "frame " << n;
        ++n;
    }
}

TEST_F(InputTest, MoveDeltaIsSinceTheLastFrame) {
    Input::BeginFrame();
    Input::SetPointer(true, {10, 10});
    Input::BeginFrame();
    Input::SetPointer(true, {15, 10});
    Input::SetPointer(true, {25, 12});  // two events in one frame add up
    // Measured from (10, 10), where the previous frame ended: 5 + 10 in x and 0 + 2 in y.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{15, 2}));
}

TEST_F(InputTest, AClickWithinOneFrameStillShowsItsPress) {
    Input::BeginFrame();
    Input::SetPointer(true, {10, 10});
    // The lift comes in the same frame as the press and is held back: this frame still shows the
    // press, and the next one shows Ended.
    Input::SetPointer(false, {10, 10});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, APressRightAfterALiftInTheSameFrameBeginsInTheNextFrame) {
    // A stalled frame hands over a lift and a new press (or a whole second tap) at once.
    for (bool tappedAgain : {false, true}) {
        Input::Reset();
        Input::BeginFrame();
        Input::SetPointer(true, {10, 10});
        Input::BeginFrame();
        Input::SetPointer(false, {10, 10});
        Input::SetPointer(true, {20, 20});
        if (tappedAgain) Input::SetPointer(false, {20, 20});
        // Only the first touch shows here, in its last frame; the new press waits for the next
        // BeginFrame instead of replacing it.
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the first press ends in this frame";
        Input::BeginFrame();
        ASSERT_EQ(Input::touchCount(), 1) << tappedAgain;
        EXPECT_TRUE(Input::GetMouseButtonDown(0)) << tappedAgain;
        EXPECT_EQ(Input::GetTouch(0).position, (Vec2{20, 20}));
        // Zero although the pointer went from (10, 10) to (20, 20), since the new touch does not
        // measure from the old one.
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{}));
        Input::BeginFrame();
        ASSERT_EQ(Input::touchCount(), 1) << tappedAgain;
        // The lift of a second tap is held back one frame more, so its press and its end each get
        // a frame of their own. Without that lift the finger simply rests.
        EXPECT_EQ(Input::GetTouch(0).phase, tappedAgain ? TouchPhase::Ended : TouchPhase::Stationary);
        Input::BeginFrame();
        EXPECT_EQ(Input::touchCount(), tappedAgain ? 0 : 1);
    }
}

TEST_F(InputTest, SecondFingerAndCancelAndScroll) {
    Input::BeginFrame();
    Input::SetPointer(true, {1, 1});
    Input::SetFinger(3, true, {100, 100});
    Input::AddScroll({0, 1});
    Input::AddScroll({0, 2});
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and finger id are different things: finger 3 sits at index 1, behind the pointer,
    // while FindTouch goes by the id.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, 3}));
    ASSERT_NE(Input::FindTouch(3), nullptr);
    EXPECT_EQ(Input::FindTouch(7), nullptr);

    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{}));
    Input::CancelAll();
    // Canceled touches stay readable for the rest of this frame, and for the mouse button a cancel
    // counts as a release.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace mi

// The sparkle that follows the finger.

#include <gtest/gtest.h>

#include "board/BoardScene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace mi::test {
namespace {

using TouchEffectTest = BoardScene;

// Drives the board's touch effect through simulated pointer frames: it must be idle at first, emit
// at the pressed point on the z = 0 plane, follow when the pressed point moves, and be idle again
// once the pointer is up.
TEST_F(TouchEffectTest, FollowsTheFirstFingerAndStopsWhenItLifts) {
    ParticleEffect* fx = board().touchEffect.Get();
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->isEmitting());
    for (int pos : {5, 14}) {
        const Vec2 world = PositionPoint(pos);
        const Vec3 screen = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        Input::BeginFrame();
        Input::SetPointer(true, {screen.x, screen.y});
        Step(1);
        EXPECT_TRUE(fx->isEmitting());
        EXPECT_NEAR(fx->transform()->position().x, world.x, 1e-3f) << pos;
        EXPECT_NEAR(fx->transform()->position().y, world.y, 1e-3f) << pos;
        EXPECT_NEAR(fx->transform()->position().z, 0, 1e-3f) << pos;
    }
    Input::BeginFrame();
    Input::SetPointer(false, Input::mousePosition().xy());
    Step(1);
    // A second frame without a press passes before the check, so the test does not pin whether
    // emission ends on the release frame itself.
    Input::BeginFrame();
    Step(1);
    EXPECT_FALSE(fx->isEmitting());
}

}  // namespace
}  // namespace mi::test

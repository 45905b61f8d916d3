// The easing curves: exact ends, the shape of the curves the game names, and the default.
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "platform/tween/Ease.h"

namespace mi {
namespace {

// Checks the easing functions first as plain functions of progress, then through live tweens. One
// table lists the curves, and both the end-point test and the name lookup test walk it, so a curve
// missing from it would go unchecked by them. Hand-computed points and the overshoot of the Back
// pair pin the shapes, and the last test steps real tweens by frames to show which curve applies
// by default.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,
    Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,      Ease::OutSine,    Ease::InOutSine,
    Ease::InBack,    Ease::OutBack,    Ease::InOutBack,   Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        // Outside the range the progress is clamped, a NaN counts as the start.
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
        EXPECT_EQ(EvaluateEase(e, std::nanf("")), 0.0f);
    }
}

TEST(EaseTest, EveryCurveIsFoundByItsName) {
    // Ties the table to the name list: a curve added to the names but not to kAll stops the build
    // here.
    static_assert(std::size(kAll) == kEaseNames.size());
    for (Ease e : kAll) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(EaseNamed(EaseName(e)), e);
    }
    // An unknown name gives an empty optional, not a fallback curve, and this spelling counts as
    // unknown.
    EXPECT_FALSE(EaseNamed("outBack").has_value());
    EXPECT_FALSE(EaseNamed("").has_value());
}

TEST(EaseTest, CurvesTheGameNamesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Penner's curves, overshoot 1.70158 for Back.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::Linear, 0.5f, 0.5f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},  // the first touch of the floor
        {Ease::OutBounce, 0.25f, 0.47265625f},
    };
    // OutBack at 0.5, for example, is 1 - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0876975, and InBack
    // mirrors it as 1 - 1.0876975.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackCurvesLeaveTheRangeOnTheirSide) {
    float outMax = 0, inMin = 0;
    // The ends are left out; only the samples between them can pass 1 or drop below 0.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        outMax = std::max(outMax, EvaluateEase(Ease::OutBack, t));
        inMin = std::min(inMin, EvaluateEase(Ease::InBack, t));
    }
    EXPECT_NEAR(outMax, 1.1f, 0.01f);
    EXPECT_NEAR(inMin, -0.1f, 0.01f);
}

class EaseTweenTest : public TweenTest {};

TEST_F(EaseTweenTest, TweenWithoutANamedCurveEasesOutQuadAndNamedCurvesApply) {
    Transform* plain = Make("plain");
    Transform* linear = Make("linear");
    Transform* back = Make("back");
    Tweener::LocalMoveX(plain, 4, 1);
    Tweener::LocalMoveX(linear, 4, 1).SetEase(Ease::Linear);
    Tweener::LocalMoveX(back, 4, 1).SetEase(Ease::OutBack);
    // At half progress OutQuad gives 0.75, so the plain tween stands at 4 * 0.75 = 3 and the
    // linear one at 2.
    Frames(4);  // half a second
    EXPECT_FLOAT_EQ(plain->localPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(linear->localPosition().x, 2.0f);
    EXPECT_NEAR(back->localPosition().x, 4 * 1.0876975f, 1e-4f);
    Frames(4);
    for (Transform* t : {plain, linear, back}) EXPECT_EQ(t->localPosition().x, 4.0f);
}

}  // namespace
}  // namespace mi

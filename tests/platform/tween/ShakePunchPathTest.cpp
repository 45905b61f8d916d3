// Shakes and punches stay within their bounds and come back to rest where they began;
// paths pass their waypoints at constant speed.
#include <cmath>
#include <string>

#include "TweenFixture.h"
#include "platform/engine/Random.h"
#include "platform/tween/Keyframes.h"

namespace mi {
namespace {

// Samples shakes, punches and paths in small steps and keeps the extremes, because what matters is
// the movement between start and end and not one frame of it. Tests of random shakes set the seed
// first, so their bounds are checked against the same movement in every run. The usual pattern is
// to create the tween, step it through its full duration while tracking the reach, then compare
// the final position with the expected resting place.
class ShakePunchPathTest : public TweenTest {
protected:
    // At 240 frames a second a tween of 1 s takes 240 steps, and one of 0.5 s takes 120.
    static constexpr double kFine = 1.0 / 240;
};

TEST_F(ShakePunchPathTest, PositionShakeStaysWithinStrengthAndEndsAtTheStart) {
    struct Case {
        const char* name;
        Vec3 strength;
        int vibrato;
        float randomness;
        bool fadeOut;
    };
    // The cases vary the strength per axis, the randomness from 0 to 180 and the fade. All have a
    // strength of 0 in z, so any z offset is an error.
    const Case cases[] = {
        {"button nudge", {15, 15, 0}, 5, 45, true},
        {"wide", {2, 0.5f, 0}, 30, 180, false},
        {"straight back and forth", {1, 1, 0}, 10, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Random::InitState(7);
        const Vec3 start{3, -2, 1};
        Transform* t = Make(c.name, start);
        Tween shake = Tweener::ShakePosition(t, 1, c.strength, c.vibrato, c.randomness, false, c.fadeOut);
        Vec3 reach{};
        for (int i = 0; i < 240; ++i) {
            Frames(1, kFine);
            const Vec3 off = t->localPosition() - start;
            // The bound holds per axis, not for the length of the offset; the small margin covers
            // float rounding.
            ASSERT_LE(std::abs(off.x), c.strength.x + 1e-4f);
            ASSERT_LE(std::abs(off.y), c.strength.y + 1e-4f);
            ASSERT_EQ(off.z, 0.0f);
            reach = {std::max(reach.x, std::abs(off.x)), std::max(reach.y, std::abs(off.y)), 0};
        }
        EXPECT_FALSE(shake.IsActive());
        EXPECT_EQ(t->localPosition(), start);
        // It really shakes: at least one axis goes most of the way out.
        EXPECT_GT(std::max(reach.x / c.strength.x, reach.y / c.strength.y), 0.7f);
    }
}

TEST_F(ShakePunchPathTest, FadingShakeCalmsDownTowardsItsEnd) {
    Random::InitState(3);
    Transform* t = Make("t");
    Tweener::ShakePosition(t, 1, 10.0f, 20, 90, false, true);
    float early = 0, late = 0;
    for (int i = 0; i < 240; ++i) {
        Frames(1, kFine);
        const float d = t->localPosition().Length();
        // The first and last 60 frames are compared, a quarter of a second each. The middle is
        // left out, so the two peaks are clearly apart.
        if (i < 60) early = std::max(early, d);
        if (i >= 180) late = std::max(late, d);
    }
    EXPECT_GT(early, 7.0f);
    EXPECT_LT(late, 0.5f * early);
}

TEST_F(ShakePunchPathTest, SnappedShakeLandsOnWholeUnits) {
    Random::InitState(11);
    Transform* t = Make("t", {10, 20, 0});
    Tweener::ShakePosition(t, 3, 15, 5, 45, true, true);
    // Thirty steps of 0.1 s cover the 3 s. The start is on whole units as well, so the resting
    // place passes the same check.
    for (int i = 0; i < 30; ++i) {
        Frames(1, 0.1);
        const Vec3 p = t->localPosition();
        ASSERT_EQ(p.x, std::round(p.x));
        ASSERT_EQ(p.y, std::round(p.y));
    }
    EXPECT_EQ(t->localPosition(), (Vec3{10, 20, 0}));
}

TEST_F(ShakePunchPathTest, RotationShakeTurnsAboutZWithinStrengthAndEndsAtRest) {
    Random::InitState(5);
    Transform* t = Make("t");
    t->SetLocalEulerAngles({0, 0, 30});
    Tweener::ShakeRotation(t, 0.2f, 90, 10, 90, true);
    float reach = 0;
    // 48 frames of 1/240 s are the full 0.2 s.
    for (int i = 0; i < 48; ++i) {
        Frames(1, kFine);
        const Vec3 e = t->localEulerAngles();
        ASSERT_EQ(e.x, 0.0f);
        ASSERT_EQ(e.y, 0.0f);
        ASSERT_LE(std::abs(e.z - 30), 90 + 1e-3f);
        reach = std::max(reach, std::abs(e.z - 30));
    }
    EXPECT_GT(reach, 20.0f);
    EXPECT_EQ(t->localEulerAngles(), (Vec3{0, 0, 30}));
}

TEST_F(ShakePunchPathTest, SameSeedShakesTheSameWay) {
    auto run = [this](uint32_t seed) {
        Random::InitState(seed);
        Transform* t = Make("t");
        Tweener::ShakePosition(t, 0.5f, 1.0f);
        // Ten frames stop the 0.5 s shake partway. At its end the object is back at rest whatever
        // the seed, and the comparison would show nothing.
        Frames(10, kFine);
        return t->localPosition();
    };
    const Vec3 a = run(42), b = run(42), c = run(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ShakePunchPathTest, PunchGoesOutSwingsBackByElasticityAndReturns) {
    for (float elasticity : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE("elasticity " + std::to_string(elasticity));
        const Vec3 start{1, 1, 0};
        const Vec3 punch{0, 2, 0};
        Transform* t = Make("t", start);
        Tween p = Tweener::PunchPosition(t, punch, 0.5f, 10, elasticity);
        float ahead = 0, behind = 0;
        for (int i = 0; i < 120; ++i) {
            Frames(1, kFine);
            const Vec3 off = t->localPosition() - start;
            ASSERT_NEAR(off.x, 0.0f, 1e-6f);  // only along the punch
            ahead = std::max(ahead, off.y);
            behind = std::min(behind, off.y);
        }
        EXPECT_FALSE(p.IsActive());
        EXPECT_EQ(t->localPosition(), start);
        // The sampling can miss the exact peak by a little, hence the tolerance of 0.05.
        EXPECT_NEAR(ahead, punch.y, 0.05f);
        // The first swing back is the biggest; elasticity scales it.
        EXPECT_NEAR(behind, -elasticity * 0.8f * punch.y, 0.05f);
    }
}

TEST_F(ShakePunchPathTest, EndlessLatePunchIgnoringTimeScaleKeepsGoingWhilePaused) {
    Transform* t = Make("t", {2, 3, 0});
    // The position serves as the punch too, so the offset points from the origin through the
    // object and has the length of its distance from it.
    Tweener::PunchPosition(t, t->position(), 0.5f, 10, 1).SetLoops(-1).SetUpdate(UpdateType::Late, true);
    // With the scale at 0 scaled time stands still, so only a tween that follows unscaled time can
    // move in the loop below.
    Time::timeScale = 0;
    Vec3 reach{};
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        reach = {std::max(reach.x, t->localPosition().x), std::max(reach.y, t->localPosition().y), 0};
        if (i % 4 == 3) {
            EXPECT_EQ(t->localPosition(), (Vec3{2, 3, 0}));  // every 0.5 s back at rest
        }
    }
    // The object rests at y = 3, so the reach has to pass that clearly to prove that it moved.
    EXPECT_GT(reach.y, 3.5f);
}

TEST_F(ShakePunchPathTest, LinearPathPassesEachWaypointAtConstantSpeed) {
    Transform* t = Make("t");
    int done = 0;
    // Legs of 3 and 4 units: 7 s at one unit a second.
    Tweener::Path(t, {{3, 0, 0}, {3, 4, 0}}, 7).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    // After 3 s the first leg of 3 units is just finished. If both legs got the same share of the
    // 7 s, x would only be about 2.57 here.
    Frames(12, 0.25);
    EXPECT_FLOAT_EQ(t->position().x, 3.0f);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-5f);
    Frames(8, 0.25);
    EXPECT_FLOAT_EQ(t->position().y, 2.0f);
    Frames(8, 0.25);
    EXPECT_EQ(t->position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(done, 1);
}

TEST_F(ShakePunchPathTest, PathStartingOnItsFirstWaypointIsFine) {
    // The flight puts the piggy on the first point and then flies through all of them.
    const std::vector<Vec3> points{{-5, 0, 0}, {0, 2, 0}, {5, 0, 0}};
    Transform* t = Make("piggy", points[0]);
    // The object already stands on the first point, so the way to it has length zero. Dividing by
    // that length would give NaN, which the check for finite values in the loop would catch.
    Tweener::Path(t, points, 2);
    for (int i = 0; i < 16; ++i) {
        Frames(1);
        const Vec3 p = t->position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    EXPECT_EQ(t->position(), points.back());
}

TEST_F(ShakePunchPathTest, CurvedPathRunsSmoothlyThroughEveryWaypoint) {
    const std::vector<Vec3> points{{2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
    Transform* t = Make("t");
    Tweener::Path(t, points, 1, PathType::CatmullRom, 10).SetEase(Ease::Linear);
    // The large start value is replaced by the first measured distance, and afterwards the closest
    // approach to each waypoint is kept.
    std::vector<float> nearest(points.size(), 1e9f);
    Vec3 last = t->position();
    float longestStep = 0;
    for (int i = 0; i < 240; ++i) {
        Frames(1, kFine);
        const Vec3 p = t->position();
        for (size_t k = 0; k < points.size(); ++k) nearest[k] = std::min(nearest[k], Vec3::Distance(p, points[k]));
        longestStep = std::max(longestStep, Vec3::Distance(p, last));
        last = p;
    }
    // An even step is about 8.9 / 240 = 0.037 units, so some frame falls within 0.02 of each point
    // the curve passes through, and 0.05 leaves room for rounding of the curve.
    for (float d : nearest) EXPECT_LT(d, 0.05f);
    EXPECT_EQ(t->position(), points.back());
    // Constant speed: no frame covers much more than its share of the ~8.9 unit path.
    EXPECT_LT(longestStep, 1.5f * 8.9f / 240);
}

}  // namespace
}  // namespace mi

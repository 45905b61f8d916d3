// Point casts and ray casts into the physics world.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsTestSupport.h"
#include "platform/physics/Physics2D.h"

namespace mi {
namespace {

using testing_physics::PhysicsFixture;

// Places colliders at known spots and checks which one a point or ray cast reports, down to hit
// point, normal and distance. The fixture supplies the runtime, the helpers that build circles and
// boxes, and the frame stepping; the casts are static calls that are handed no world. Some tests
// cast straight after a change and others only after frames have run, so both ways of bringing
// shapes up to date are covered. The last test runs without a physics world and expects answers
// all the same.
class CastTest : public PhysicsFixture {};

TEST_F(CastTest, PointCastHitsAndMisses) {
    GameObject* element = Circle("element", {2, 1}, 0.5f);
    // Covers x -3 to -1 and y -0.5 to 0.5, so the "box corner" case at (-1, 0.5) lies exactly on
    // the boundary and must count as a hit.
    GameObject* gift = Box("gift", {-2, 0}, {2, 1}, true);  // triggers answer too
    GameObject* turned = Box("turned", {0, -5}, {2, 1});
    // The quarter turn swaps the extents: the box now covers x -0.5 to 0.5 and y -6 to -4. That
    // makes (0, -5.9) a hit and (0.6, -5) a miss, the reverse of the unturned box.
    turned->transform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* shifted = Circle("shifted", {0, 3}, 0.5f);
    shifted->GetComponent<Collider2D>()->offset = {2, 0};
    GameObject* off = Circle("off", {6, 6}, 1);
    off->GetComponent<Collider2D>()->SetEnabled(false);
    GameObject* hidden = Circle("hidden", {-6, 6}, 1);
    hidden->SetActive(false);
    GameObject* flat = Box("flat", {6, -6}, {1, 1});
    // Zero width leaves no area, so even a cast at the box's own centre must find nothing.
    flat->transform()->SetLocalScale({0, 1, 1});
    // A board scaled by 2 with a cell at local (1, 0): world (2, -2)... radius 1.
    GameObject* board = rt.CreateObject("board");
    board->transform()->SetPosition({0, -2, 0});
    board->transform()->SetLocalScale({2, 2, 1});
    GameObject* cell = rt.CreateObject("cell", board->transform());
    cell->transform()->SetLocalPosition({1, 0, 0});
    // The case at (2.9, -2) is 0.9 from the cell's centre: inside the scaled radius, but a miss if
    // the parent's scale were left out of the radius.
    cell->AddComponent<CircleCollider2D>()->radius = 0.5f;

    struct Case {
        const char* what;
        Vec2 point;
        GameObject* expected;
    };
    // The miss at (2.36, 1.36) is about 0.509 from the circle's centre, just over its radius of
    // 0.5, yet inside the square around it, so a test against bounds alone would fail here.
    const Case cases[] = {
        {"circle centre", {2, 1}, element},
        {"circle edge", {2.5f, 1}, element},
        {"just outside the circle", {2.36f, 1.36f}, nullptr},
        {"box corner", {-1, 0.5f}, gift},
        {"beyond the box's short side", {-2, 0.6f}, nullptr},
        {"turned box along its long side, now upright", {0, -5.9f}, turned},
        {"turned box beyond its short side, now across", {0.6f, -5}, nullptr},
        {"offset circle at its offset", {2, 3}, shifted},
        {"offset circle at its object", {0, 3}, nullptr},
        {"switched-off collider", {6, 6}, nullptr},
        {"hidden object", {-6, 6}, nullptr},
        {"box scaled flat", {6, -6}, nullptr},
        {"scaled child circle, inside its scaled radius", {2.9f, -2}, cell},
        {"empty space", {10, 10}, nullptr},
    };
    for (const Case& c : cases) {
        Collider2D* hit = Physics2D::OverlapPoint(c.point);
        GameObject* got = hit ? hit->gameObject() : nullptr;
        EXPECT_EQ(got, c.expected) << c.what << ": got " << (got ? got->name : "nothing");
    }
}

TEST_F(CastTest, PointCastFollowsObjectsMovedSinceTheLastStep) {
    GameObject* element = Circle("element", {0, 0}, 0.5f);
    // Lets the world take in the circle at its old place first, so the casts below have something
    // outdated to get wrong.
    Frames(1);
    element->transform()->SetPosition({3, 0, 0});
    // No frame runs between the move and this cast, so the cast itself has to notice the new
    // transform.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), element->GetComponent<Collider2D>());
    // The radius shrinks to 0.05, so 3.2 is now outside although the unscaled circle would have
    // reached 3.5.
    element->transform()->SetLocalScale({0.1f, 0.1f, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 0}), nullptr);
}

// The world skips its sync while nothing moved; a shape changed by its collider's own
// settings, or by a parent moved, is still where the casts look after quiet frames.
TEST_F(CastTest, PointCastFollowsShapesChangedAfterQuietFrames) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> change;
        Vec2 nowHit;
        Vec2 nowMissed;
    };
    // Growing the radius to 2 and scaling the parent by 4 (0.5 * 4) give the same circle, hence
    // the same two points. The two moves use the old centre as the point now missed, which shows
    // that no shape stayed behind.
    const Case cases[] = {
        {"radius grown", [](GameObject* o) { o->GetComponent<CircleCollider2D>()->radius = 2; }, {1.5f, 0}, {2.5f, 0}},
        {"offset moved", [](GameObject* o) { o->GetComponent<Collider2D>()->offset = {3, 0}; }, {3, 0}, {0, 0}},
        {"parent moved", [](GameObject* o) { o->transform()->parent()->SetPosition({0, 4, 0}); }, {0, 4}, {0, 0}},
        {"parent scaled", [](GameObject* o) { o->transform()->parent()->SetLocalScale({4, 4, 1}); }, {1.5f, 0}, {2.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime r;
        // Declared after the runtime it is built on, so it is destroyed first.
        PhysicsWorld2D world(r);
        GameObject* parent = r.CreateObject("parent");
        GameObject* element = r.CreateObject("element", parent->transform());
        element->AddComponent<CircleCollider2D>()->radius = 0.5f;
        for (int i = 0; i < 5; ++i) r.Frame(kFrame);
        // If the point were already covered, the hit after the change would prove nothing.
        ASSERT_EQ(Physics2D::OverlapPoint(c.nowHit), nullptr);
        c.change(element);
        r.Frame(kFrame);
        EXPECT_EQ(Physics2D::OverlapPoint(c.nowHit), element->GetComponent<Collider2D>());
        EXPECT_EQ(Physics2D::OverlapPoint(c.nowMissed), nullptr);
    }
}

TEST_F(CastTest, OverlappingCollidersComeNearestTheCameraFirst) {
    GameObject* back = Circle("back", {0, 0}, 1);
    back->transform()->SetPosition({0, 0, 5});
    GameObject* front = Circle("front", {0, 0}, 1);
    front->transform()->SetPosition({0, 0, -1});
    // Same depth as "back" but made later, which decides the tie: the later one comes first.
    GameObject* later = Circle("later", {0, 0}, 1);
    later->transform()->SetPosition({0, 0, 5});
    std::vector<Collider2D*> all = Physics2D::OverlapPointAll({0, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->gameObject(), front);
    EXPECT_EQ(all[1]->gameObject(), later);
    EXPECT_EQ(all[2]->gameObject(), back);
}

TEST_F(CastTest, RayCastFindsTheFirstColliderAlongTheRay) {
    GameObject* near = Box("near", {3, 0}, {1, 2});
    Circle("far", {8, 0}, 1);
    // Lies on the ray's line but against its direction, so it must not be reported.
    Box("behind", {-3, 0}, {1, 1});

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 20);  // the direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    // The fraction is of the length asked for, 2.5 / 20 = 0.125; the length 2 of the direction
    // vector must not enter into it.
    EXPECT_NEAR(hit.fraction, 2.5f / 20, 1e-5f);
    EXPECT_EQ(hit.transform(), near->transform());

    // Too short to reach, past the gap between them, and into empty space.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f));
    // Starts beyond the near box's right side at 3.5 and meets the circle's rim at 8 - 1 = 7, a
    // distance of 3. No length is passed here.
    RaycastHit2D far = Physics2D::Raycast({4, 0}, {1, 0});
    ASSERT_TRUE(far);
    EXPECT_EQ(far.collider->gameObject()->name, "far");
    EXPECT_NEAR(far.distance, 3.0f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {1, 0}, 100));
    // Diagonal onto the circle's rim.
    RaycastHit2D diag = Physics2D::Raycast({8 - 3, 3}, {1, -1});
    ASSERT_TRUE(diag);
    // The ray runs from (5, 3) straight at the centre (8, 0), so it meets the unit circle at 45
    // degrees, about (7.293, 0.707).
    EXPECT_NEAR(diag.point.x, 8 - std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(diag.point.y, std::sqrt(0.5f), 1e-3f);
}

TEST_F(CastTest, RayStartingInsideHitsThatColliderAtItsOrigin) {
    GameObject* box = Box("box", {0, 0}, {2, 2});
    Box("ahead", {5, 0}, {1, 1});
    RaycastHit2D hit = Physics2D::Raycast({0.5f, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), box);
    EXPECT_EQ(hit.point, (Vec2{0.5f, 0}));
    EXPECT_EQ(hit.distance, 0.0f);
    // No surface is crossed on the way in, so the normal is simply the reverse of the ray's
    // direction.
    EXPECT_EQ(hit.normal, (Vec2{-1, 0}));
}

TEST_F(CastTest, RayCastLooksThroughSwitchedOffColliders) {
    GameObject* near = Box("near", {3, 0}, {1, 2});
    near->GetComponent<Collider2D>()->SetEnabled(false);
    Box("far", {6, 0}, {1, 2});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "far");
}

TEST_F(CastTest, BadRaysFindNothingAndSaySo) {
    Box("box", {3, 0}, {1, 1});
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10));
    EXPECT_FALSE(Physics2D::Raycast({NAN, 0}, {1, 0}, 10));
    // Counted here, so the two errors belong to the zero direction and the NaN origin alone; the
    // rays below are checked only for finding nothing.
    EXPECT_EQ(Log::Errors().size(), 2u);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, -1));
    // Rays too short to leave their origin find nothing (Box2D would stop the program on
    // them).
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1e-30f, 1}, 1e-30f));
    // Floats near 1e6 are 0.0625 apart, so a step of 1e-9 rounds back to the starting point.
    EXPECT_FALSE(Physics2D::Raycast({1e6f, 0}, {-1, 0}, 1e-9f));
    // Shows that the misses above came from the rays and not from a box that could not be hit.
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 10)) << "a plain ray still hits";
}

// Without a world the point cast still answers from the shapes.
TEST(CastWithoutWorldTest, PointCastFallsBackToTheShapes) {
    Runtime rt;
    GameObject* a = rt.CreateObject("a");
    a->AddComponent<CircleCollider2D>()->radius = 1;
    GameObject* b = rt.CreateObject("b");
    b->AddComponent<CircleCollider2D>()->radius = 1;
    b->transform()->SetPosition({0.5f, 0, 0});
    ASSERT_EQ(PhysicsWorld2D::Current(), nullptr);
    // The point is inside both circles and closer to the centre of a (0.2 against 0.3), so
    // nearness to a centre does not decide.
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0})->gameObject(), b);  // switched on last
    EXPECT_EQ(Physics2D::OverlapPoint({-0.9f, 0})->gameObject(), a);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
}

}  // namespace
}  // namespace mi

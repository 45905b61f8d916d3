// Which world points a collider holds, through its object's position, turn and scale.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider2D.h"

namespace mi {
namespace {

// Each shape is asked directly through its own OverlapPoint, so the objects may overlap without
// affecting one another's answers. Only a Runtime is set up: the answers come from the shape and
// the transform, with no physics world and no frames.
TEST(Collider2DTest, ContainmentFollowsShapeOffsetAndTransform) {
    Runtime rt;
    struct Case {
        const char* what;
        Collider2D* collider;
        Vec2 point;
        bool inside;
    };
    GameObject* circleObj = rt.CreateObject("element");
    circleObj->transform()->SetPosition({2, 1, 0});
    auto* circle = circleObj->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;

    GameObject* offsetObj = rt.CreateObject("gift");
    auto* shifted = offsetObj->AddComponent<CircleCollider2D>();
    shifted->radius = 1;
    // Counted from the object, which stays at the origin, so the object's own position ends up
    // outside the circle of radius 1.
    shifted->offset = {3, 0};

    GameObject* boxObj = rt.CreateObject("thief");
    boxObj->transform()->SetPosition({-2, 0, 0});
    auto* box = boxObj->AddComponent<BoxCollider2D>();
    // A full size, not a half size: centred on (-2, 0), it covers x from -3 to -1 and y from -0.5
    // to 0.5.
    box->size = {2, 1};

    // A board scaled by 2 with a child element at local (1, 0): world (2, 0), radius 1.
    GameObject* board = rt.CreateObject("board");
    board->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = rt.CreateObject("cell", board->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    auto* scaled = child->AddComponent<CircleCollider2D>();
    // The parent's scale doubles this to 1, so x = 2.9 is inside and 3.1 is outside; without the
    // scaling both would miss.
    scaled->radius = 0.5f;

    // A box turned a quarter: 2 wide becomes 2 high.
    GameObject* turnedObj = rt.CreateObject("turned");
    turnedObj->transform()->SetPosition({0, -5, 0});
    turnedObj->transform()->SetLocalEulerAngles({0, 0, 90});
    auto* turned = turnedObj->AddComponent<BoxCollider2D>();
    // After the turn the box reaches 1 up and down but only 0.5 sideways, so 0.9 above the centre
    // is inside and 0.9 beside it is not.
    turned->size = {2, 1};

    GameObject* flatObj = rt.CreateObject("arriving");
    // Scaled to zero on both axes, as the last case needs: a box without area holds no point, its
    // own centre included.
    flatObj->transform()->SetLocalScale({0, 0, 1});
    auto* flat = flatObj->AddComponent<BoxCollider2D>();

    const Case cases[] = {
        {"circle centre", circle, {2, 1}, true},
        {"circle edge", circle, {2.5f, 1}, true},
        {"circle just outside", circle, {2.36f, 1.36f}, false},
        {"offset circle at its offset", shifted, {3, 0}, true},
        {"offset circle at the object", shifted, {0, 0}, false},
        {"box corner", box, {-1, 0.5f}, true},
        {"box beyond the short side", box, {-2, 0.6f}, false},
        {"box along the long side", box, {-2.9f, 0}, true},
        {"scaled child centre", scaled, {2, 0}, true},
        {"scaled child, grown radius", scaled, {2.9f, 0}, true},
        {"scaled child, beyond it", scaled, {3.1f, 0}, false},
        {"turned box, high", turned, {0, -4.1f}, true},
        {"turned box, wide", turned, {0.9f, -5}, false},
        {"box scaled to nothing", flat, {0, 0}, false},
    };
    // The case's name is printed on failure, since the line number is the same for the whole
    // table.
    for (const Case& c : cases) EXPECT_EQ(c.collider->OverlapPoint(c.point), c.inside) << c.what;

    circle->SetEnabled(false);
    EXPECT_FALSE(circle->OverlapPoint({2, 1})) << "switched off";
    // Switched on again first, so that the last check can fail the point only because the object
    // is hidden. The point is the circle's centre, which the table has already shown to be inside.
    circle->SetEnabled(true);
    circleObj->SetActive(false);
    EXPECT_FALSE(circle->OverlapPoint({2, 1})) << "hidden";
}

}  // namespace
}  // namespace mi

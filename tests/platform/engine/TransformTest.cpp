// World placement through a hierarchy: positions, turns and scales of parents apply to
// their children, and moving an object between parents can keep where it stands.
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"

namespace mi {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    Runtime rt;
    // A board-like parent: moved, turned a quarter and stretched, under a moved root.
    Transform* root = rt.CreateObject("root")->transform();
    Transform* board = rt.CreateObject("board", root)->transform();
    Transform* tile = rt.CreateObject("tile", board)->transform();

    void SetUp() override {
        root->SetLocalPosition({100, 0, 0});
        board->SetLocalPosition({10, 5, 0});
        board->SetLocalEulerAngles({0, 0, 90});
        board->SetLocalScale({2, 3, 1});
        tile->SetLocalPosition({1, 1, 0});
        tile->SetLocalEulerAngles({0, 0, 10});
        tile->SetLocalScale({0.5f, 0.5f, 1});
    }
};

TEST_F(TransformTest, WorldValuesComposeEveryParent) {
    // (1, 1) scaled by (2, 3) is (2, 3); a quarter turn makes it (-3, 2); then moved.
    ExpectNear(tile->position(), {107, 7, 0});
    ExpectNear(tile->eulerAngles(), {0, 0, 100});
    ExpectNear(tile->lossyScale(), {1, 1.5f, 1});
    ExpectNear(board->TransformPoint({1, 0, 0}), {110, 7, 0});
    ExpectNear(board->InverseTransformPoint({110, 7, 0}), {1, 0, 0});
}

// The one-walk map gives what InverseTransformPoint gives, through turned, stretched, moved
// in depth and flattened (a zero scale) parents.
TEST_F(TransformTest, TheWorldToLocalMapAgreesWithInverseTransformPoint) {
    struct Case {
        const char* name;
        Vec3 rootScale, boardScale;
        float rootTurn, boardZ;
    };
    const Case cases[] = {
        {"as set up", {1, 1, 1}, {2, 3, 1}, 0, 0},
        {"root turned and stretched, board deep", {1.5f, 0.25f, 2}, {2, 3, 4}, -33, -7},
        {"board flattened along y", {1, 1, 1}, {2, 0, 1}, 12, 3},
    };
    const Vec3 points[] = {{0, 0, 0}, {110, 7, 0}, {-3.5f, 12, 5}, {107, 7, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->SetLocalScale(c.rootScale);
        root->SetLocalEulerAngles({0, 0, c.rootTurn});
        board->SetLocalScale(c.boardScale);
        board->SetLocalPosition({10, 5, c.boardZ});
        for (Transform* t : {root, board, tile}) {
            const Transform::WorldToLocal map = t->WorldToLocalMap();
            for (const Vec3& w : points) ExpectNear(map.Apply(w), t->InverseTransformPoint(w));
        }
    }
}

TEST_F(TransformTest, SettingWorldValuesWritesTheMatchingLocalOnes) {
    tile->SetPosition({110, 7, 0});
    ExpectNear(tile->localPosition(), {1, 0, 0});
    ExpectNear(tile->position(), {110, 7, 0});
    tile->SetEulerAngles({0, 0, 45});
    ExpectNear(tile->localEulerAngles(), {0, 0, -45});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceOnlyWhenAsked) {
    struct Case {
        bool worldPositionStays;
        Vec3 position, euler, scale;  // world values after the move
    };
    const Case cases[] = {
        {true, {107, 7, 0}, {0, 0, 100}, {1, 1.5f, 1}},
        // The local values stay and now count from the root.
        {false, {101, 1, 0}, {0, 0, 10}, {0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays ? "world stays" : "local stays");
        SetUp();
        tile->SetParent(board);
        tile->SetParent(root, c.worldPositionStays);
        EXPECT_EQ(tile->parent(), root);
        EXPECT_EQ(board->childCount(), 0);
        ExpectNear(tile->position(), c.position);
        ExpectNear(tile->eulerAngles(), c.euler);
        ExpectNear(tile->lossyScale(), c.scale);
        tile->SetParent(board, false);
    }
}

}  // namespace
}  // namespace mi

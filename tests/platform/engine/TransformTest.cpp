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

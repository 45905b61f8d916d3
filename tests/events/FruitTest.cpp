// The practice targets: fruit thrown up from spawn points and cut by the blade.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "events/BossController.h"
#include "events/Fruit.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace mi {
namespace {

class FruitTest : public ::testing::Test {
protected:
    // Sixty frames make a second, so the frame counts below read as time: 120 frames are 2 s.
    static constexpr double kFrame = 1.0 / 60.0;
    void SetUp() override {
        Log::SetQuiet(true);
        // A fixed seed gives the random throws the same sequence on each run.
        Random::InitState(3);
    }
    void TearDown() override { Log::SetQuiet(false); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kFrame);
    }
    int Count(const std::string& name) {
        int n = 0;
        for (Fruit* f : rt.FindObjectsOfType<Fruit>()) n += f->gameObject()->name == name ? 1 : 0;
        return n;
    }
    // Gravity is off so that the launch velocity stays as it was set, and the collider is a
    // trigger so that touching is noticed without pushing the fruit aside. The halves are an empty
    // object named "sliced", which the tests look up by that name.
    Template FruitTemplate() {
        return {"fruit", [](GameObject& root) {
                    root.AddComponent<Rigidbody2D>()->SetGravityScale(0);
                    auto* c = root.AddComponent<CircleCollider2D>();
                    c->isTrigger = true;
                    c->radius = 0.5f;
                    auto* fruit = root.AddComponent<Fruit>();
                    fruit->slicedTemplate = {"sliced", [](GameObject&) {}};
                }};
    }

    Runtime rt;
    PhysicsWorld2D world{rt};
};

TEST_F(FruitTest, AFruitFliesAlongItsOwnUpAndACutLeavesItsHalvesForThreeSeconds) {
    GameObject* fruitObj = rt.Instantiate(FruitTemplate(), {0, 0, 0}, {0, 0, -90});
    Frames(1);
    // Turned a quarter clockwise, its up points along +x.
    const Vec2 v = fruitObj->GetComponent<Rigidbody2D>()->velocity();
    // Up is (0, 1), and turned by -90 degrees it becomes (1, 0), so the whole speed of 15 lands in
    // x.
    EXPECT_NEAR(v.x, 15, 1e-3);
    EXPECT_NEAR(v.y, 0, 1e-3);

    const Ref<GameObject> fruit(fruitObj);
    GameObject* blade = rt.CreateObject("blade");
    blade->tag = BossController::kBladeTag;
    // The centres are 0.2 apart and the radii add up to 0.5 + 0.3 = 0.8, so the two overlap. In
    // one frame the fruit moves 15 / 60 = 0.25, which is not enough to leave the blade.
    blade->transform()->SetPosition(fruitObj->transform()->position() + Vec3{0.2f, 0, 0});
    auto* edge = blade->AddComponent<CircleCollider2D>();
    edge->isTrigger = true;
    edge->radius = 0.3f;
    Frames(1);
    EXPECT_FALSE(fruit);
    GameObject* sliced = rt.Find("sliced");
    ASSERT_NE(sliced, nullptr);
    const Ref<GameObject> halves(sliced);
    // 170 frames are about 2.83 s and the 20 more make about 3.17 s, so the two checks stand on
    // either side of the three seconds.
    Frames(170);
    EXPECT_TRUE(halves);
    Frames(20);
    EXPECT_FALSE(halves);
}

TEST_F(FruitTest, OnlyTheBladeCutsAFruit) {
    GameObject* fruitObj = rt.Instantiate(FruitTemplate(), {0, 0, 0});
    // Without a launch force the fruit stays where it was placed instead of flying off before the
    // stone has had its three frames to touch it. The stone has a trigger like the blade's but not
    // the blade's tag.
    fruitObj->GetComponent<Fruit>()->startForce = 0;
    GameObject* other = rt.CreateObject("stone");
    auto* c = other->AddComponent<CircleCollider2D>();
    c->isTrigger = true;
    Frames(3);
    EXPECT_EQ(Count("fruit"), 1);
    EXPECT_EQ(rt.Find("sliced"), nullptr);
}

TEST_F(FruitTest, TheSpawnerThrowsFruitFromItsPointsAndEachIsGoneAfterFiveSeconds) {
    GameObject* left = rt.CreateObject("left");
    left->transform()->SetPosition({-3, -5, 0});
    GameObject* right = rt.CreateObject("right");
    right->transform()->SetPosition({3, -5, 0});
    auto* spawner = rt.CreateObject("spawner")->AddComponent<FruitSpawner>();
    spawner->fruitTemplate = FruitTemplate();
    spawner->spawnPoints = {left->transform(), right->transform()};
    // Between 0.1 and 1 s apart: 2 s bring at least 2 and at most 20.
    Frames(120);
    const int thrown = Count("fruit");
    EXPECT_GE(thrown, 2);
    EXPECT_LE(thrown, 20);
    for (Fruit* f : rt.FindObjectsOfType<Fruit>()) {
        const Vec3 at = f->transform()->position();
        // The points are not turned, so fruit flies straight up: y changes, while x stays at the
        // -3 or 3 it was thrown from.
        EXPECT_NEAR(std::abs(at.x), 3, 1e-3);
    }
    // Each fruit is gone 5 s after it was thrown, and none comes once the spawner stops.
    spawner->gameObject()->SetActive(false);
    int waited = 0;
    // Five seconds are 300 frames, and one more allows for rounding. The limit also ends the loop
    // if a fruit never goes away.
    while (rt.FindObjectsOfType<Fruit>().empty() == false && waited < 301) {
        Frames(1);
        ++waited;
    }
    // With at most 1 s between throws, the youngest fruit has about 4 s or 240 frames left, so 180
    // leaves room to spare.
    EXPECT_GT(waited, 180);  // the last one was thrown within the last second
    EXPECT_LE(waited, 301);
    EXPECT_EQ(Count("fruit"), 0);
}

TEST_F(FruitTest, AThrownFruitLivesFiveSeconds) {
    GameObject* point = rt.CreateObject("point");
    auto* spawner = rt.CreateObject("spawner")->AddComponent<FruitSpawner>();
    spawner->fruitTemplate = FruitTemplate();
    spawner->spawnPoints = {point->transform()};
    // Equal limits take the chance out of the delay: the first throw comes at about frame 30 and a
    // second would come at about frame 60. Stopping the spawner after 31 frames therefore leaves
    // exactly one fruit.
    spawner->minDelay = spawner->maxDelay = 0.5f;
    Frames(31);
    std::vector<Fruit*> first = rt.FindObjectsOfType<Fruit>();
    ASSERT_EQ(first.size(), 1u);
    const Ref<GameObject> fruit(first.front()->gameObject());
    spawner->gameObject()->SetActive(false);
    // The fruit is now about 293 frames old, just short of its 300, and the next 10 frames carry
    // it past them.
    Frames(293);
    EXPECT_TRUE(fruit);
    Frames(10);
    EXPECT_FALSE(fruit);
}

}  // namespace
}  // namespace mi

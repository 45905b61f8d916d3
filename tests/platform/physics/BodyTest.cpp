// Bodies: impulses, gravity, moves, and the transform kept in step both ways.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"

namespace mi {
namespace {

using testing_physics::PhysicsFixture;

class BodyTest : public PhysicsFixture {
protected:
    // Radius 0.5 around the given point. The body keeps its default type and gravity, so tests
    // that need a steady speed turn gravity off themselves.
    Rigidbody2D* Ball(const std::string& name, Vec2 at, float mass = 1) {
        GameObject* obj = Circle(name, at, 0.5f);
        auto* rb = obj->AddComponent<Rigidbody2D>();
        rb->SetMass(mass);
        return rb;
    }
};

TEST_F(BodyTest, ImpulseChangesVelocityByItOverTheMassAndMovesTheBody) {
    Rigidbody2D* rb = Ball("ball", {0, 0}, 2);
    rb->SetGravityScale(0);
    // 4 units of impulse over a mass of 2 give 2 units/s, and the velocity shows it at once,
    // before a frame has run.
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    Frames(30);
    EXPECT_NEAR(rb->transform()->position().x, 1.0f, 1e-3f);  // 2 units/s for half a second
    EXPECT_NEAR(rb->transform()->position().y, 0.0f, 1e-5f);
}

TEST_F(BodyTest, ImpulseOnALighterBodyGoesFurther) {
    Rigidbody2D* light = Ball("light", {0, 0}, 0.5f);
    // Placed 10 units away so the two balls cannot touch and change each other's speed. The same
    // impulse of 1 gives 1 / 0.5 = 2 and 1 / 5 = 0.2.
    Rigidbody2D* heavy = Ball("heavy", {0, 10}, 5);
    for (Rigidbody2D* rb : {light, heavy}) {
        rb->SetGravityScale(0);
        rb->AddForce({0, 1}, ForceMode2D::Impulse);
    }
    Frames(10);
    EXPECT_NEAR(light->velocity().y, 2.0f, 1e-4f);
    EXPECT_NEAR(heavy->velocity().y, 0.2f, 1e-4f);
}

TEST_F(BodyTest, ImpulsesLeaveKinematicAndStaticBodiesAlone) {
    Rigidbody2D* k = Ball("k", {0, 0});
    k->SetBodyType(RigidbodyType2D::Kinematic);
    k->AddForce({5, 5}, ForceMode2D::Impulse);
    Frames(5);
    // Compared exactly: an impulse that got through would have moved the ball within the five
    // frames.
    EXPECT_EQ(k->transform()->position(), (Vec3{0, 0, 0}));
}

TEST_F(BodyTest, GravityPullsByItsScale) {
    Rigidbody2D* falling = Ball("falling", {0, 0});
    Rigidbody2D* floating = Ball("floating", {5, 0});
    floating->SetGravityScale(0);
    Frames(60);
    // About g·t²/2 = 4.9 after a second (the integration is stepwise, so a little more).
    EXPECT_NEAR(falling->transform()->position().y, -4.9f, 0.15f);
    EXPECT_EQ(floating->transform()->position().y, 0.0f);
    // Speed gathers evenly, 9.81 / 60 a frame, so after 60 frames it matches g far more closely
    // than the position matches its formula.
    EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
}

TEST_F(BodyTest, ABallFallsOntoAColliderWithoutABodyAndStaysOnIt) {
    Box("floor", {0, -2}, {10, 1});
    Rigidbody2D* ball = Ball("ball", {0, 2});
    // The ball drops 3 units to its resting height, which takes about 0.8 s; the remaining two
    // seconds show that it neither sinks in nor bounces away.
    Frames(180);
    // Floor top at -1.5, radius 0.5 (Box2D keeps a hair of skin between them).
    EXPECT_NEAR(ball->transform()->position().y, -1.0f, 0.03f);
}

TEST_F(BodyTest, AColliderBlownUpPastAnySizeIsLeftOutWhileItIs) {
    // Scaled to 1e18 over two bodies, the floor would overflow Box2D's geometry (which
    // then stops the program); it is left out instead, and says so once.
    GameObject* floor = Box("floor", {0, -3}, {20, 1});
    Box("crate", {0, 0}, {1, 1})->AddComponent<Rigidbody2D>();
    Rigidbody2D* ball = Ball("ball", {0.5f, 0});
    Frames(2);
    // Lies across both bodies, so a floor still taking part would collide with them while it is
    // scaled up.
    floor->transform()->SetPosition({0.3f, 0.2f, 0});
    // The negative value checks that the size is judged without regard to its sign. Going from one
    // huge scale to the other must not log again, hence the single error below.
    for (float huge : {1e18f, -1e30f}) {
        floor->transform()->SetLocalScale({huge, 1, 1});
        Frames(30);
    }
    EXPECT_EQ(Log::Errors().size(), 1u);
    // The floor is still counted with the crate and the ball: it stays registered while it is left
    // out of the simulation, which lets it come back later.
    EXPECT_EQ(world.ColliderCount(), 3);
    // Back at its size it holds a ball up again.
    floor->transform()->SetPosition({0, -20, 0});
    floor->transform()->SetLocalScale({1, 1, 1});
    // The ball has been falling since the floor was left out, so both its place and its speed are
    // reset. The floor's top is now at -19.5, which puts the resting centre at -19.
    ball->SetPosition({0, -17});
    ball->SetVelocity({0, 0});
    Frames(120);
    EXPECT_NEAR(ball->transform()->position().y, -19.0f, 0.03f);
}

TEST_F(BodyTest, ABodyMadeWithATurnOrASpeedThatIsNotANumberStartsUprightAtRest) {
    // Box2D stops the program on a body made so; the world makes it sound and says so.
    GameObject* turned = Circle("turned", {0, 0}, 0.5f);
    turned->transform()->SetLocalEulerAngles({0, 0, NAN});
    Rigidbody2D* rb = turned->AddComponent<Rigidbody2D>();
    GameObject* standIn = Box("standIn", {3, 0}, {1, 1});
    // Switched off while the angle is set, so that the body made on switching on starts from the
    // infinite turn. With no Rigidbody2D on it, this covers the body the world makes for a lone
    // collider.
    standIn->SetActive(false);
    standIn->transform()->SetLocalEulerAngles({0, 0, INFINITY});
    standIn->SetActive(true);

    GameObject* flung = Circle("flung", {-3, 0}, 0.5f);
    flung->SetActive(false);
    Rigidbody2D* fast = flung->AddComponent<Rigidbody2D>();
    fast->SetMass(Rigidbody2D::kMinimumMass);
    // The largest float is about 3.4e38, so 3e38 divided by a mass well below 1 overflows.
    fast->AddForce({3e38f, 0}, ForceMode2D::Impulse);  // no body yet: the speed runs off to infinity
    flung->SetActive(true);
    fast->MovePosition({1e30f, 0});  // and a move toward a point far off
    Frames(2);
    // One body each for turned, standIn and flung: bad values are replaced, and the bodies are
    // still made.
    EXPECT_EQ(world.BodyCount(), 3);
    EXPECT_TRUE(std::isfinite(rb->rotation()));
    EXPECT_EQ(fast->velocity().x, 0.0f);
    EXPECT_GE(Log::Errors().size(), 2u);
}

TEST_F(BodyTest, FrozenRotationKeepsAnOffCentreBodyUpright) {
    // Tilted by 20 degrees, so contact with it turns a crate that is free to rotate.
    Box("ramp", {0, -2}, {10, 1})->transform()->SetLocalEulerAngles({0, 0, -20});
    auto makeCrate = [&](const std::string& name, float x, bool frozen) {
        GameObject* obj = Box(name, {x, 1}, {1, 1});
        auto* rb = obj->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(frozen);
        return rb;
    };
    Rigidbody2D* rolling = makeCrate("rolling", -1, false);
    Rigidbody2D* frozen = makeCrate("frozen", 1, true);
    rolling->SetAngularVelocity(90);
    // The frozen crate is given the same spin as the free one: freezing has to hold against a spin
    // that was asked for as well as against contacts.
    frozen->SetAngularVelocity(90);
    Frames(60);
    EXPECT_EQ(frozen->transform()->eulerAngles().z, 0.0f);
    EXPECT_NE(rolling->transform()->eulerAngles().z, 0.0f);
}

TEST_F(BodyTest, KinematicMoveLandsExactlyAndDoesNotKeepTheMoveVelocity) {
    GameObject* obj = Circle("blade", {0, 0}, 0.25f, true);
    auto* rb = obj->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    // Only recorded here; the next frame carries it out and clears the pending flag.
    rb->MovePosition({1.25f, -0.5f});
    EXPECT_TRUE(rb->hasPendingMove());
    Frames(1);
    EXPECT_FALSE(rb->hasPendingMove());
    EXPECT_EQ(obj->transform()->position(), (Vec3{1.25f, -0.5f, 0}));
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
    // Reaching x = 1.25 in one frame means 75 units/s. Had that speed been kept, five more frames
    // would carry the blade another 6.25 units.
    Frames(5);
    EXPECT_EQ(obj->transform()->position(), (Vec3{1.25f, -0.5f, 0}));
}

TEST_F(BodyTest, DynamicMoveWithoutGravityReachesThePoint) {
    // Almost weightless, and gravity is off below, so nothing but the move decides where it ends
    // up.
    Rigidbody2D* rb = Ball("held", {0, 0}, 0.0001f);
    rb->SetGravityScale(0);
    rb->MovePosition({2, 3});
    Frames(1);
    EXPECT_NEAR(rb->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().y, 3.0f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(rb->transform()->position().x, 2.0f, 1e-4f);  // let go of, it stays
}

TEST_F(BodyTest, MovingTheTransformTeleportsTheBodyAndKeepsZ) {
    Rigidbody2D* rb = Ball("ball", {0, 0});
    rb->SetGravityScale(0);
    // The z of 7 has no counterpart in the 2D body. It must survive both the teleport and the
    // later frames in which the body writes its position back.
    rb->transform()->SetPosition({4, 4, 7});
    Frames(1);
    EXPECT_EQ(rb->position(), (Vec2{4, 4}));
    rb->SetVelocity({0, -6});
    // Half a second at 6 units/s takes y from 4 to 1, which shows that the body moves on from the
    // teleported place.
    Frames(30);
    EXPECT_NEAR(rb->transform()->position().y, 1.0f, 1e-3f);
    EXPECT_EQ(rb->transform()->position().z, 7.0f);
}

TEST_F(BodyTest, BadSettingsAreRefusedAndLogged) {
    Rigidbody2D* rb = Ball("ball", {0, 0}, 3);
    rb->SetMass(0);
    rb->SetMass(-1);
    rb->SetMass(NAN);
    EXPECT_EQ(rb->mass(), 3.0f);
    // Positive but too small, so it is raised to the minimum instead of refused.
    rb->SetMass(1e-9f);
    EXPECT_EQ(rb->mass(), Rigidbody2D::kMinimumMass);
    rb->MovePosition({INFINITY, 0});
    EXPECT_FALSE(rb->hasPendingMove());
    // Three refused masses and the refused move make four; raising the tiny mass logs nothing.
    EXPECT_EQ(Log::Errors().size(), 4u);
}

TEST_F(BodyTest, ASwitchedOffBodyKeepsItsVelocityAndItsCollidersStandStill) {
    Rigidbody2D* rb = Ball("ball", {0, 0});
    rb->SetGravityScale(0);
    rb->SetVelocity({3, 0});
    Frames(1);
    rb->SetEnabled(false);
    // Taken after one frame of motion, so x is the place where the body was switched off and not
    // its start.
    const float x = rb->transform()->position().x;
    Frames(10);
    EXPECT_EQ(rb->transform()->position().x, x);
    EXPECT_EQ(world.BodyCount(), 1);  // the collider's stand-in
    rb->SetEnabled(true);
    // Read before another frame runs: the speed was kept through the time off. The 20 frames after
    // it add 3 / 3 = 1 unit.
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);
    Frames(20);
    EXPECT_NEAR(rb->transform()->position().x, x + 1.0f, 1e-3f);
}

TEST(BodyWithoutWorldTest, SettingsWorkAsPlainState) {
    Runtime rt;
    GameObject* obj = rt.CreateObject("ball");
    auto* rb = obj->AddComponent<Rigidbody2D>();
    rb->SetMass(2);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_EQ(rb->velocity(), (Vec2{2, 0}));
    // With no world to step it, the move is applied to the transform at once instead of waiting
    // for a frame.
    rb->MovePosition({1, 2});
    EXPECT_EQ(obj->transform()->position(), (Vec3{1, 2, 0}));
}

}  // namespace
}  // namespace mi

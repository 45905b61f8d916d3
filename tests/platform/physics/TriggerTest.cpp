// Trigger contacts: who hears of them, when a contact is new, and what switching a
// collider off and on again does.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestSupport.h"
#include "platform/engine/Time.h"

namespace mi {
namespace {

using testing_physics::PhysicsFixture;
using testing_physics::TriggerLog;

class TriggerTest : public PhysicsFixture {};

// The swipe of the boss fight: a kinematic blade with a trigger circle, the boss a trigger
// box with no body of its own.
struct Fight {
    GameObject* blade;
    GameObject* boss;
    Collider2D* edge;
    Rigidbody2D* rb;
    TriggerLog* bladeLog;
    TriggerLog* bossLog;
};

TEST_F(TriggerTest, EveryComponentOfBothObjectsHearsOfANewContactOnce) {
    GameObject* boss = Box("boss", {0, 0}, {2, 2}, true);
    auto* first = boss->AddComponent<TriggerLog>();
    auto* second = boss->AddComponent<TriggerLog>();
    GameObject* blade = Circle("blade", {5, 0}, 0.25f, true);
    auto* bladeLog = blade->AddComponent<TriggerLog>();
    auto* rb = blade->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);

    Frames(2);
    EXPECT_TRUE(first->entered.empty());
    rb->MovePosition({0.5f, 0});
    Frames(1);
    EXPECT_EQ(first->entered, std::vector<std::string>{"blade"});
    EXPECT_EQ(second->entered, std::vector<std::string>{"blade"});
    EXPECT_EQ(bladeLog->entered, std::vector<std::string>{"boss"});
    // Staying inside is not a new contact.
    rb->MovePosition({-0.5f, 0});
    Frames(3);
    EXPECT_EQ(first->Count("blade"), 1);
    EXPECT_EQ(bladeLog->Count("boss"), 1);
}

TEST_F(TriggerTest, ColliderSwitchedOffAndOnOverTheOtherEntersAgain) {
    GameObject* boss = Box("boss", {0, 0}, {2, 2}, true);
    auto* bossLog = boss->AddComponent<TriggerLog>();
    GameObject* blade = Circle("blade", {0, 0}, 0.25f, true);
    auto* edge = blade->GetComponent<CircleCollider2D>();
    blade->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);

    Frames(1);
    ASSERT_EQ(bossLog->Count("blade"), 1);
    // Off for a frame, then on again without moving: a second contact.
    edge->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(bossLog->Count("blade"), 1);
    edge->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(bossLog->Count("blade"), 2);
    // Off and on within one frame, before the step, counts as well.
    edge->SetEnabled(false);
    edge->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(bossLog->Count("blade"), 3);
    // Hiding the object is switching it off too.
    blade->SetActive(false);
    Frames(1);
    blade->SetActive(true);
    Frames(1);
    EXPECT_EQ(bossLog->Count("blade"), 4);
    // While it stays on nothing more is heard.
    Frames(5);
    EXPECT_EQ(bossLog->Count("blade"), 4);
}

TEST_F(TriggerTest, LeavingAndComingBackCountsTwice) {
    GameObject* boss = Box("boss", {0, 0}, {2, 2}, true);
    auto* bossLog = boss->AddComponent<TriggerLog>();
    GameObject* blade = Circle("blade", {-4, 0}, 0.25f, true);
    auto* rb = blade->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    const float path[] = {-2, 0, 2, 4, 2, 0, -4};
    for (float x : path) {
        rb->MovePosition({x, 0});
        Frames(1);
    }
    EXPECT_EQ(bossLog->Count("blade"), 2);
}

TEST_F(TriggerTest, ColliderMovedByItsTransformWithoutABodyMeetsStillOnes) {
    GameObject* boss = Box("boss", {0, 0}, {2, 2}, true);
    auto* bossLog = boss->AddComponent<TriggerLog>();
    GameObject* wall = Box("wall", {0, 5}, {2, 1});  // a plain collider, no trigger
    auto* wallLog = wall->AddComponent<TriggerLog>();
    GameObject* probe = Circle("probe", {-5, 0}, 0.5f, true);
    Frames(1);
    probe->transform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(bossLog->entered, std::vector<std::string>{"probe"});
    probe->transform()->SetPosition({0, 5, 0});
    Frames(1);
    EXPECT_EQ(wallLog->entered, std::vector<std::string>{"probe"});
}

// A world whose bodies have all gone to sleep skips its steps; whatever reaches it after a
// long quiet (a collider moved, one switched on, a shape grown) is heard at the very next
// frame, and a body given a speed is heard when its motion has brought it there (the step
// after the one that moved it, as ever).
TEST_F(TriggerTest, AfterAQuietStretchAContactIsHeardAtTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(GameObject* probe)> act;
        int frames;
    };
    const Case cases[] = {
        {"moved by its transform", [](GameObject* p) { p->transform()->SetPosition({0, 0, 0}); }, 1},
        {"grown", [](GameObject* p) { p->GetComponent<CircleCollider2D>()->radius = 6; }, 1},
        {"switched on where it stands",
         [](GameObject* p) {
             p->GetComponent<CircleCollider2D>()->SetEnabled(false);
             p->transform()->SetPosition({0, 0, 0});
             p->GetComponent<CircleCollider2D>()->SetEnabled(true);
         },
         1},
        {"given a speed", [](GameObject* p) { p->GetComponent<Rigidbody2D>()->SetVelocity({300, 0}); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime r;
        PhysicsWorld2D w(r);
        w.gravity = {0, 0};
        GameObject* boss = r.CreateObject("boss");
        auto* box = boss->AddComponent<BoxCollider2D>();
        box->size = {2, 2};
        box->isTrigger = true;
        auto* log = boss->AddComponent<TriggerLog>();
        GameObject* probe = r.CreateObject("probe");
        probe->transform()->SetPosition({-5, 0, 0});
        probe->AddComponent<CircleCollider2D>()->radius = 0.5f;
        probe->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        for (int i = 0; i < 120; ++i) r.Frame(kFrame);  // two seconds: everything asleep
        ASSERT_TRUE(log->entered.empty());
        c.act(probe);
        for (int i = 1; i < c.frames; ++i) r.Frame(kFrame);
        EXPECT_TRUE(log->entered.empty());
        r.Frame(kFrame);
        EXPECT_EQ(log->entered, std::vector<std::string>{"probe"});
    }
}

TEST_F(TriggerTest, PairsThatCannotMeetStaySilent) {
    // Two plain colliders overlapping, and a trigger against a collider of its own body.
    GameObject* a = Box("a", {0, 0}, {2, 2});
    auto* aLog = a->AddComponent<TriggerLog>();
    Box("b", {0.5f, 0}, {2, 2});
    GameObject* body = rt.CreateObject("body");
    body->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    auto* bodyLog = body->AddComponent<TriggerLog>();
    body->AddComponent<CircleCollider2D>()->isTrigger = true;
    GameObject* part = rt.CreateObject("part", body->transform());
    part->AddComponent<BoxCollider2D>();
    body->transform()->SetPosition({20, 0, 0});
    Frames(3);
    EXPECT_TRUE(aLog->entered.empty());
    EXPECT_TRUE(bodyLog->entered.empty());
}

TEST_F(TriggerTest, TriggerOnAChildTellsTheBodysObjectToo) {
    GameObject* boss = Box("boss", {0, 0}, {2, 2});
    GameObject* body = rt.CreateObject("fruit");
    body->transform()->SetPosition({0, 0, 0});
    body->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    auto* bodyLog = body->AddComponent<TriggerLog>();
    GameObject* child = rt.CreateObject("peel", body->transform());
    child->AddComponent<CircleCollider2D>()->isTrigger = true;
    auto* childLog = child->AddComponent<TriggerLog>();
    auto* bossLog = boss->AddComponent<TriggerLog>();
    Frames(1);
    EXPECT_EQ(childLog->entered, std::vector<std::string>{"boss"});
    EXPECT_EQ(bodyLog->entered, std::vector<std::string>{"boss"});
    EXPECT_EQ(bossLog->entered, std::vector<std::string>{"peel"});
}

TEST_F(TriggerTest, NoStepAndNoContactWhileTimeStands) {
    GameObject* boss = Box("boss", {0, 0}, {2, 2}, true);
    auto* bossLog = boss->AddComponent<TriggerLog>();
    GameObject* blade = Circle("blade", {5, 0}, 0.25f, true);
    blade->transform()->SetPosition({0, 0, 0});
    Time::timeScale = 0;
    Frames(3);
    EXPECT_TRUE(bossLog->entered.empty());
    Time::timeScale = 1;
    Frames(1);
    EXPECT_EQ(bossLog->Count("blade"), 1);
}

// A listener that destroys its own object and switches the other collider off: the rest
// of the frame's contacts must not reach what is gone.
class Slicer : public Component {
public:
    Collider2D* switchOff = nullptr;
    int* heard = nullptr;  // outlives the slicer, which is gone by the end of the frame
    void OnTriggerEnter2D(Collider2D*) override {
        ++*heard;
        if (switchOff) switchOff->SetEnabled(false);
        Destroy(gameObject());
    }
};

TEST_F(TriggerTest, ListenersMayDestroyAndSwitchOffDuringContacts) {
    GameObject* fruit = Circle("fruit", {0, 0}, 0.5f, true);
    auto* slicer = fruit->AddComponent<Slicer>();
    int heard = 0;
    slicer->heard = &heard;
    GameObject* blade = Circle("blade", {0, 0}, 0.5f, true);
    auto* bladeLog = blade->AddComponent<TriggerLog>();
    GameObject* other = Circle("other", {0, 0.1f}, 0.5f, true);
    auto* otherLog = other->AddComponent<TriggerLog>();
    slicer->switchOff = other->GetComponent<Collider2D>();
    Frames(1);
    EXPECT_EQ(heard, 1);
    // fruit-blade came first: the fruit switched "other" off, so blade-other and
    // fruit-other were not delivered; the fruit itself went at the end of the frame.
    EXPECT_EQ(bladeLog->entered, std::vector<std::string>{"fruit"});
    EXPECT_TRUE(otherLog->entered.empty());
    EXPECT_EQ(rt.Find("fruit"), nullptr);
    Frames(2);
    EXPECT_EQ(bladeLog->entered.size(), 1u);
}

TEST_F(TriggerTest, ASceneLoadEmptiesTheWorld) {
    rt.RegisterScene("empty", [](Runtime&) {});
    Box("boss", {0, 0}, {2, 2}, true);
    Circle("blade", {0, 0}, 0.5f, true)->AddComponent<Rigidbody2D>();
    Frames(1);
    EXPECT_EQ(world.ColliderCount(), 2);
    rt.LoadScene("empty");
    EXPECT_EQ(world.ColliderCount(), 0);
    EXPECT_EQ(world.BodyCount(), 0);
    Frames(1);
}

}  // namespace
}  // namespace mi

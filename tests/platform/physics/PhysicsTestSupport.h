/*
 * Supplies the shared setup for physics tests: a runtime, a 2D world attached to it, and helpers
 * that build objects with a single collider each. A test places objects, advances the runtime with
 * Frames, then reads what the TriggerLog components gathered. The helpers add no body, so a test
 * that needs one adds a Rigidbody2D itself.
 */
#pragma once
// A runtime with a physics world and helpers to put colliders and bodies in it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace mi::testing_physics {

// Counts every trigger contact its object hears of, by the other collider's object name.
class TriggerLog : public Component {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter2D(Collider2D* other) override { entered.push_back(other->gameObject()->name); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : entered) n += e == name ? 1 : 0;
        return n;
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
    }
    void TearDown() override { Log::SetQuiet(false); }

    GameObject* Circle(const std::string& name, Vec2 at, float radius, bool trigger = false) {
        GameObject* obj = rt.CreateObject(name);
        obj->transform()->SetPosition({at.x, at.y, 0});
        auto* c = obj->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        return obj;
    }
    GameObject* Box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
        GameObject* obj = rt.CreateObject(name);
        obj->transform()->SetPosition({at.x, at.y, 0});
        auto* b = obj->AddComponent<BoxCollider2D>();
        b->size = size;
        b->isTrigger = trigger;
        return obj;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kFrame);
    }

    Runtime rt;
    // Takes rt by reference, so it has to stay declared after it: members are built in declaration
    // order and destroyed in reverse, which lets the world go while its runtime still exists.
    PhysicsWorld2D world{rt};
};

}  // namespace mi::testing_physics

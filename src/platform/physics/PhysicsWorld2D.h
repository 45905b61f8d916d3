#pragma once
// The 2D physics world (Box2D underneath), stepped once per frame with the scaled frame
// time, in sub-steps of at most maxSubStep. One world serves one Runtime; whoever owns the
// runtime makes the world next to it, after it, so it ends first:
//   Runtime runtime;
//   PhysicsWorld2D physics(runtime);
// The most recently made world is the one Physics2D and the components use.
//
// Each step:
//   1. bodies follow their transforms (a transform moved by code teleports its body);
//      colliders follow their objects' shape, offset and scale;
//   2. the world advances; pending MovePosition calls are reached;
//   3. dynamic and moving kinematic bodies write their place back into their transforms;
//   4. trigger contacts: every pair of switched-on colliders, at least one of them a
//      trigger, that overlaps now and did not at the previous step calls
//      OnTriggerEnter2D(other) on every component of both objects (and of the body's
//      object when the collider sits below it). Colliders of one body never meet.
// A collider switched off leaves the world with its contacts; switched on again it is a
// new collider, so one that is still over another enters it again. A collider without a
// Rigidbody2D above it stands on a body of its own that follows its object: static, and
// kinematic once the object has moved, so a trigger moved by hand meets other colliders
// that nobody moves, whatever their bodies.
// Trigger callbacks run on the frame's thread after the step, as every other callback.

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Runtime.h"

namespace mi {

class Collider2D;
class Rigidbody2D;
struct RaycastHit2D;

class PhysicsWorld2D final : public FrameSystem {
public:
    explicit PhysicsWorld2D(Runtime& runtime);
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    static PhysicsWorld2D* Current();

    Vec2 gravity{0, -9.81f};
    float maxSubStep = 1.0f / 60.0f;

    void Advance(FramePhase phase) override;
    void OnSceneUnload() override;

    // One step of dt seconds (the frame system calls it with the frame time; nothing
    // moves and no contact is reported when dt is 0, as with a time scale of 0).
    void Step(float dt);

    // Queries over switched-on colliders, triggers included.
    Collider2D* OverlapPoint(Vec2 point);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point);
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance);

    // Colliders and bodies announce themselves when switched on and off.
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);

    // Counts for tests and the debugger: colliders and bodies in the world now.
    int ColliderCount() const;
    int BodyCount() const;

    struct Impl;

private:
    Runtime& runtime_;
    std::unique_ptr<Impl> impl_;
    PhysicsWorld2D* previous_ = nullptr;
};

}  // namespace mi

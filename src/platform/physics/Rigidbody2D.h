#pragma once
// A 2D physics body on a scene object. Colliders on the same object and below it (down to
// another body) move with it. A dynamic body is moved by gravity, forces and contacts and
// writes its place back into the transform after each physics step; a kinematic body goes
// only where it is told (MovePosition, velocity) and pushes dynamic ones aside; a static
// one never moves by itself. Moving the transform by hand moves the body with it.
//
// The settings live here, so a body works as plain state when no PhysicsWorld2D runs
// (MovePosition then moves the transform at once, an impulse only changes the velocity).

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace mi {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    // The least mass a body may have; lighter settings are raised to it.
    static constexpr float kMinimumMass = 0.0001f;

    void SetBodyType(RigidbodyType2D type);

    float mass() const { return mass_; }
    // A mass of 0 or less, or not a number, is refused (logged) and the old one kept.
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // World position and z rotation (degrees) of the body. Setting the position teleports
    // the body and its object at once.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    float rotation() const;

    // Reaches p at the end of the next physics step, pushing through what a kinematic body
    // pushes; the velocity set by the move lasts only for that step.
    void MovePosition(Vec2 p);
    // A force acts over the next step; an impulse changes the velocity at once (a dynamic
    // body only, as the others have no mass to push).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    bool hasPendingMove() const { return pendingMove_.has_value(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    // Linear and angular damping, per second.
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    std::optional<Vec2> pendingMove_;
    b2Body* body_ = nullptr;  // set by the world while it simulates this body
};

}  // namespace mi

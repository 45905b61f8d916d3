/*
 * Keeps a body's settings as plain state and passes each change to the Box2D body when one is
 * attached. Setters check their input, store it, then update body_ if it is set; the velocity,
 * position and rotation getters read the live body first and fall back on stored values or the
 * transform. The world finds the body through OnEnable and OnDisable, and a MovePosition target
 * waits in pendingMove_ for its next step.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BodyMass.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace mi {

using physics::kRadToDeg;
using physics::ToBox2D;

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(ToBox2D(type));
    // Changing the type makes Box2D weigh the body again from its (weightless) shapes.
    physics::ApplyMass(body_, mass_);
    body_->SetAwake(true);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN, which fails every comparison, is refused along with zero
    // and negatives.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::ErrorF("Rigidbody2D on '", gameObject()->name, "' given the mass ", mass, "; kept ", mass_);
        return;
    }
    // A mass of 0.00001 passes the check above and is stored as 0.0001.
    mass_ = mass < kMinimumMass ? kMinimumMass : mass;
    if (body_) physics::ApplyMass(body_, mass_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        Log::ErrorF("Rigidbody2D on '", gameObject()->name, "' given a gravity scale that is not finite; kept");
        return;
    }
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // Box2D does not integrate a sleeping body, so without this a resting one would ignore its
        // new gravity until something else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    // The stored spin must go too, or angularVelocity() would still report it when no body is
    // attached.
    if (freeze) angularVelocity_ = 0;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    physics::ApplyMass(body_, mass_);  // the lock made Box2D weigh the body again
    body_->SetAwake(true);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(v)) {
        Log::ErrorF("Rigidbody2D on '", gameObject()->name, "' given a velocity that is not finite; kept");
        return;
    }
    velocity_ = v;
    if (body_) {
        body_->SetLinearVelocity(b2Vec2(v.x, v.y));
        body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    // A body that may not turn has no spin to give (Box2D would still turn it).
    angularVelocity_ = freezeRotation_ ? 0.0f : degreesPerSecond;
    // Box2D turns in radians while this class keeps degrees: 180 degrees per second goes in as
    // about 3.14.
    if (body_) body_->SetAngularVelocity(angularVelocity_ / kRadToDeg);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform()->position().xy();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vec2 p) {
    if (!Finite(p)) {
        Log::ErrorF("Rigidbody2D on '", gameObject()->name, "' sent to a point that is not finite; stays");
        return;
    }
    // A target left from an earlier MovePosition would pull the body away from its new place at
    // the next step.
    pendingMove_.reset();
    Transform* t = transform();
    // Physics is flat, so the object keeps its own z, which places it in depth.
    t->SetPosition({p.x, p.y, t->position().z});
    if (body_) {
        body_->SetTransform(b2Vec2(p.x, p.y), body_->GetAngle());
        body_->SetAwake(true);
    }
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : transform()->eulerAngles().z; }

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!Finite(p)) {
        Log::ErrorF("Rigidbody2D on '", gameObject()->name, "' moved toward a point that is not finite; ignored");
        return;
    }
    if (body_) {
        // Only the latest target is held: a second call before the step replaces the first.
        pendingMove_ = p;
        return;
    }
    // Nothing simulates the body: it is where it is told at once.
    Transform* t = transform();
    t->SetPosition({p.x, p.y, t->position().z});
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!Finite(force)) {
        Log::ErrorF("Rigidbody2D on '", gameObject()->name, "' pushed by a force that is not finite; ignored");
        return;
    }
    // Checked before body_, so a kinematic or static body ignores impulses in plain state as well.
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    if (body_) {
        if (mode == ForceMode2D::Impulse) {
            body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
        } else {
            body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
        }
        return;
    }
    // Without a world nothing integrates a force; an impulse is a change of velocity.
    if (mode == ForceMode2D::Impulse) velocity_ = velocity_ + force * (1.0f / mass_);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->Register(this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->Unregister(this);
}

}  // namespace mi

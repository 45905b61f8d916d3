#pragma once
// 2D collider shapes as plain components. The touch selection reads them to find what a
// finger is on; the physics world (PhysicsWorld2D) turns the same ones into Box2D fixtures
// for triggers, bodies and point and ray casts.
// Shapes follow their object's transform: position, z rotation and world scale.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace mi {

class Collider2D : public Component {
public:
    // A trigger reports contacts without pushing anything.
    bool isTrigger = false;
    // Shape centre in the object's local space.
    Vec2 offset;

    // The world point lies inside or on the edge of the shape (false when switched off or
    // hidden, as a switched-off collider is not there at all).
    bool OverlapPoint(Vec2 worldPoint) const;
    Vec2 WorldCenter() const;

    // Joins and leaves the physics world (when one runs) as it is switched on and off.
    // A shape that overrides these must call them.
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual bool ContainsWorld(Vec2 worldPoint) const = 0;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    // Radius in world units: a circle stays round, so the larger of the two scales counts.
    float WorldRadius() const;

protected:
    bool ContainsWorld(Vec2 worldPoint) const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    bool ContainsWorld(Vec2 worldPoint) const override;
};

}  // namespace mi

/*
 * Tests world points against circle and box shapes, with OverlapPoint ruling out switched-off and
 * dying colliders before the shape's own ContainsWorld does the geometry, and joins or leaves the
 * current physics world on enable and disable.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace mi {

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!isActiveAndEnabled() || gameObject()->IsDestroying()) return false;
    return ContainsWorld(worldPoint);
}

void Collider2D::OnEnable() {
    // Without a world nothing is recorded; one made later registers the enabled colliders it
    // finds.
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->Register(this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->Unregister(this);
}

Vec2 Collider2D::WorldCenter() const { return transform()->TransformPoint({offset.x, offset.y, 0}).xy(); }

float CircleCollider2D::WorldRadius() const {
    Vec3 s = transform()->lossyScale();
    // The absolute values keep a mirrored scale positive: radius 0.5 under scale (2, -3) gives
    // 1.5.
    return radius * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::ContainsWorld(Vec2 p) const {
    Vec2 d = p - WorldCenter();
    float r = WorldRadius();
    return d.x * d.x + d.y * d.y <= r * r;
}

bool BoxCollider2D::ContainsWorld(Vec2 p) const {
    // A box squashed flat (an element scaling in from 0) covers nothing.
    Vec3 s = transform()->lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    // In the object's own space the box is axis-aligned, whatever the turn and scale.
    Vec3 local = transform()->InverseTransformPoint({p.x, p.y, transform()->position().z});
    // Size 2 with offset 1 covers local 0 to 2, edges included.
    return std::abs(local.x - offset.x) <= std::abs(size.x) / 2 &&
           std::abs(local.y - offset.y) <= std::abs(size.y) / 2;
}

}  // namespace mi

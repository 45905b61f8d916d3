#pragma once
// Point casts and ray casts into the current physics world, as game code calls them.
// Without a PhysicsWorld2D the point casts still answer from the collider shapes alone;
// a ray cast then finds nothing (and says so once in the log).

#include <limits>
#include <vector>

#include "platform/engine/Math.h"

namespace mi {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    // Surface normal at the hit; the reverse of the ray for a ray that starts inside.
    Vec2 normal;
    float distance = 0;
    // Share of the cast distance at the hit (0 for a ray that starts inside).
    float fraction = 0;

    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

struct Physics2D {
    // The switched-on collider holding the point. When several do, the one nearest the
    // camera (smallest world z), and among equals the one switched on last.
    static Collider2D* OverlapPoint(Vec2 point);
    // Every switched-on collider holding the point, in the same order of preference.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
    // The first collider along the ray within distance; a ray that starts inside a
    // collider hits that one at its origin. A zero or non-finite direction finds nothing.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity());

    // The body a collider moves with: a switched-on Rigidbody2D on its object or the
    // nearest above it, or nullptr.
    static Rigidbody2D* AttachedRigidbody(const Collider2D* collider);
};

}  // namespace mi

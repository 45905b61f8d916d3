/*
 * Answers point and ray casts through the current physics world, and point casts from the collider
 * shapes when there is none. OverlapPoint takes the front of OverlapPointAll's list, so both keep
 * one order of preference. AttachedRigidbody climbs the parents and also serves the hit's
 * rigidbody().
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace mi {

Rigidbody2D* RaycastHit2D::rigidbody() const { return Physics2D::AttachedRigidbody(collider); }

Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) return world->OverlapPointAll(point);
    // No world: the shapes alone answer, in the same order a world would give.
    std::vector<Collider2D*> out;
    for (Collider2D* c : FindObjectsOfType<Collider2D>()) {
        if (c->OverlapPoint(point)) out.push_back(c);
    }
    // Found in creation order; a stable sort by z keeps the last made first among equals.
    std::reverse(out.begin(), out.end());
    // With A, B, C made in that order at z 0, -1, 0, the reversed C, B, A sorts to B, C, A; an
    // unstable sort could swap C and A.
    std::stable_sort(out.begin(), out.end(), [](const Collider2D* l, const Collider2D* r) {
        return l->transform()->position().z < r->transform()->position().z;
    });
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    std::vector<Collider2D*> all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) return world->Raycast(origin, direction, distance);
    static bool warned = false;
    if (!warned) {
        Log::Error("ray cast without a physics world; it finds nothing");
        warned = true;
    }
    return {};
}

Rigidbody2D* Physics2D::AttachedRigidbody(const Collider2D* collider) {
    if (!collider) return nullptr;
    for (Transform* t = collider->transform(); t; t = t->parent()) {
        if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>()) {
            // A switched-off body does not end the search; the climb goes on, so the collider can
            // belong to a body further up.
            if (rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

}  // namespace mi

#pragma once
// Inside the physics world: what it keeps per body and per collider. Only the world's own
// source files include this (it pulls in Box2D).

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace mi {

class GameObject;
class CircleCollider2D;
class BoxCollider2D;

namespace physics {

inline constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

inline b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

struct BodyEntry {
    b2Body* body = nullptr;
    GameObject* owner = nullptr;
    Ref<GameObject> ownerRef;
    Rigidbody2D* rigidbody = nullptr;  // nullptr: the stand-in body of a collider's object
    // Where the body was put or last read, and the transform's pose at that moment, so a
    // transform moved by code is told apart from one the body moved.
    b2Vec2 placedPosition{0, 0};
    float placedAngle = 0;
    Vec2 transformPosition;
    float transformAngle = 0;  // degrees
    int colliders = 0;
    bool moved = false;  // a stand-in that has moved since it was made
    bool massDirty = true;
};

enum class ShapeKind { Circle, Box };

// A collider's shape in its body's frame.
struct ShapeKey {
    ShapeKind kind = ShapeKind::Circle;
    b2Vec2 center{0, 0};
    float radius = 0;
    b2Vec2 half{0, 0};
    float angle = 0;  // radians, boxes only
    bool Near(const ShapeKey& o) const;
};

// What a collider's shape was made from besides the transforms: its own settings.
struct ColliderSettings {
    Vec2 offset;
    float radius = 0;
    Vec2 size;
    bool trigger = false;
    bool operator==(const ColliderSettings&) const = default;
};

struct ColliderEntry {
    Collider2D* collider = nullptr;
    Ref<Collider2D> ref;
    // New each time the collider is switched on: contacts are remembered by it, so a
    // collider switched off and on again starts with no contacts.
    uint64_t order = 0;
    BodyEntry* body = nullptr;
    b2Fixture* fixture = nullptr;
    ShapeKey shape;
    bool trigger = false;
    ColliderSettings settings;  // as the shape was last synced from
    // The collider as its kind, found once when it joins (nullptr for the other kind).
    const CircleCollider2D* circle = nullptr;
    const BoxCollider2D* box = nullptr;
};

using ContactKey = std::pair<uint64_t, uint64_t>;

}  // namespace physics

struct PhysicsWorld2D::Impl {
    std::unique_ptr<b2World> world;
    std::vector<std::unique_ptr<physics::ColliderEntry>> colliders;  // switched-on order
    std::vector<std::unique_ptr<physics::BodyEntry>> bodies;
    std::unordered_map<const Collider2D*, physics::ColliderEntry*> colliderIndex;
    std::unordered_map<const Rigidbody2D*, physics::BodyEntry*> rigidbodyIndex;
    std::unordered_map<const GameObject*, physics::BodyEntry*> rigidbodyByObject;
    std::unordered_map<const GameObject*, physics::BodyEntry*> standIns;
    // The trigger pairs overlapping at the last report, sorted; and the kept storage the next
    // report builds its own in (a busy frame has a few dozen candidates, every frame).
    std::vector<physics::ContactKey> touching;
    std::vector<physics::ContactKey> touchingNow;
    std::vector<b2Fixture*> triggerCandidates;
    uint64_t nextOrder = 1;
    // Transform::ChangeCount() at the end of the last whole sync, and whether a body or
    // collider joined or left since: with neither, no pose or shape can have changed but
    // for a collider's own settings.
    uint64_t syncedMoves = 0;
    bool membershipChanged = true;
    // Whether the world changed since its last step, and that step's length (see Step).
    bool worldTouched = true;
    float lastStep = 0;
    bool warnedNonFinite = false;
    bool warnedTooLarge = false;

    Impl();
    void Clear();

    // Sync.
    physics::BodyEntry* BodyFor(Collider2D* c);
    physics::BodyEntry* MakeStandIn(GameObject* obj);
    physics::BodyEntry* MakeBody(Rigidbody2D* rb);
    void DestroyBody(physics::BodyEntry* b);
    void DetachFixture(physics::ColliderEntry& e);
    void SyncPose(physics::BodyEntry& b);
    void SyncShape(physics::ColliderEntry& e);
    static physics::ColliderSettings SettingsOf(const physics::ColliderEntry& e);
    // True when it may have changed the world (a body placed, a shape made or remade); it
    // then marks the world touched for the next step, whoever asked (a step or a query).
    bool Sync();
    void ApplyDirtyMass();
    void WriteBack(physics::BodyEntry& b);

    // Contacts and queries.
    void ReportTriggers();
    std::vector<physics::ColliderEntry*> EntriesAt(b2Vec2 p);
    static bool Usable(const physics::ColliderEntry& e);
};

}  // namespace mi

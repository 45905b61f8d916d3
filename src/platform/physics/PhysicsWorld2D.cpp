#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BodyMass.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody2D.h"

namespace mi {

using physics::BodyEntry;
using physics::ColliderEntry;
using physics::kRadToDeg;
using physics::ToBox2D;
using physics::ShapeKey;
using physics::ShapeKind;

namespace {

PhysicsWorld2D* g_current = nullptr;

// Fewer sub-steps than this would let a stalled frame tunnel; more is never needed, as the
// frame time is capped at a third of a second.
constexpr int kMaxSubSteps = 32;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D lets a body travel at most 2 units in one step; a move asks for at most this much
// per sub-step, so a fast drag still reaches the finger within its frame.
constexpr float kMaxMovePerSubStep = 1.5f;
// Shapes thinner than this have no extent: a collider scaled to nothing is not there.
constexpr float kMinExtent = 1e-4f;
// Nor is one scaled past this: Box2D's float geometry overflows on shapes of 1e18 and
// stops the program on an assertion; the board is a few units across.
constexpr float kMaxExtent = 1e6f;

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

bool NearlyEqual(float a, float b) { return std::abs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::abs(a), std::abs(b))); }

// The pose the transform gives a body: world x, y and the z turn.
void ReadPose(const GameObject* obj, Vec2& position, float& angleDeg) {
    const Transform* t = obj->transform();
    position = t->position().xy();
    angleDeg = t->eulerAngles().z;
}

}  // namespace

bool physics::ShapeKey::Near(const ShapeKey& o) const {
    return kind == o.kind && NearlyEqual(center.x, o.center.x) && NearlyEqual(center.y, o.center.y) &&
           NearlyEqual(radius, o.radius) && NearlyEqual(half.x, o.half.x) && NearlyEqual(half.y, o.half.y) &&
           NearlyEqual(angle, o.angle);
}

PhysicsWorld2D::Impl::Impl() : world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    // Forces act over every sub-step of a frame; they are cleared once the frame is done.
    world->SetAutoClearForces(false);
}

void PhysicsWorld2D::Impl::Clear() {
    for (auto& b : bodies) {
        if (b->rigidbody) b->rigidbody->body_ = nullptr;
    }
    colliders.clear();
    bodies.clear();
    colliderIndex.clear();
    rigidbodyIndex.clear();
    rigidbodyByObject.clear();
    standIns.clear();
    touching.clear();
    world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world->SetAutoClearForces(false);
    membershipChanged = true;
}

PhysicsWorld2D::PhysicsWorld2D(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>()), previous_(g_current) {
    g_current = this;
    runtime_.AddSystem(this);
    // Whatever is already switched on joins now; what wakes later announces itself.
    for (Rigidbody2D* rb : runtime_.FindObjectsOfType<Rigidbody2D>()) {
        if (rb->isActiveAndEnabled()) Register(rb);
    }
    for (Collider2D* c : runtime_.FindObjectsOfType<Collider2D>()) {
        if (c->isActiveAndEnabled()) Register(c);
    }
}

PhysicsWorld2D::~PhysicsWorld2D() {
    impl_->Clear();
    runtime_.RemoveSystem(this);
    if (g_current == this) g_current = previous_;
}

PhysicsWorld2D* PhysicsWorld2D::Current() { return g_current; }

void PhysicsWorld2D::OnSceneUnload() { impl_->Clear(); }

int PhysicsWorld2D::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld2D::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }

// ---------------------------------------------------------------- registration

void PhysicsWorld2D::Register(Collider2D* collider) {
    if (!collider || collider->gameObject()->runtime() != &runtime_) return;
    if (impl_->colliderIndex.count(collider)) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = collider;
    entry->ref = Ref<Collider2D>(collider);
    entry->order = impl_->nextOrder++;
    entry->circle = dynamic_cast<const CircleCollider2D*>(collider);
    entry->box = dynamic_cast<const BoxCollider2D*>(collider);
    impl_->membershipChanged = true;
    impl_->colliderIndex[collider] = entry.get();
    impl_->colliders.push_back(std::move(entry));
}

void PhysicsWorld2D::Unregister(Collider2D* collider) {
    auto it = impl_->colliderIndex.find(collider);
    if (it == impl_->colliderIndex.end()) return;
    ColliderEntry* e = it->second;
    impl_->membershipChanged = true;
    impl_->DetachFixture(*e);
    impl_->colliderIndex.erase(it);
    std::erase_if(impl_->colliders, [e](const std::unique_ptr<ColliderEntry>& p) { return p.get() == e; });
}

void PhysicsWorld2D::Register(Rigidbody2D* rb) {
    if (!rb || rb->gameObject()->runtime() != &runtime_) return;
    if (impl_->rigidbodyIndex.count(rb)) return;
    if (impl_->rigidbodyByObject.count(rb->gameObject())) {
        Log::ErrorF("object '", rb->gameObject()->name, "' has a second Rigidbody2D; only the first one moves it");
        return;
    }
    BodyEntry* b = impl_->MakeBody(rb);
    impl_->membershipChanged = true;
    impl_->rigidbodyIndex[rb] = b;
    impl_->rigidbodyByObject[rb->gameObject()] = b;
}

void PhysicsWorld2D::Unregister(Rigidbody2D* rb) {
    auto it = impl_->rigidbodyIndex.find(rb);
    if (it == impl_->rigidbodyIndex.end()) return;
    BodyEntry* b = it->second;
    // The settings outlive the body: a body switched on again carries on as it was.
    rb->velocity_ = rb->velocity();
    rb->angularVelocity_ = rb->angularVelocity();
    impl_->rigidbodyIndex.erase(it);
    impl_->rigidbodyByObject.erase(rb->gameObject());
    impl_->DestroyBody(b);
}

// ---------------------------------------------------------------- bodies

BodyEntry* PhysicsWorld2D::Impl::MakeBody(Rigidbody2D* rb) {
    auto entry = std::make_unique<BodyEntry>();
    BodyEntry* b = entry.get();
    b->owner = rb->gameObject();
    b->ownerRef = Ref<GameObject>(b->owner);
    b->rigidbody = rb;
    ReadPose(b->owner, b->transformPosition, b->transformAngle);
    b2BodyDef def;
    def.type = ToBox2D(rb->bodyType_);
    def.position.Set(b->transformPosition.x, b->transformPosition.y);
    def.angle = b->transformAngle / kRadToDeg;
    def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
    def.angularVelocity = rb->angularVelocity_ / kRadToDeg;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    if (!Finite(b->owner->transform()->position())) {
        def.position.SetZero();
        Log::ErrorF("object '", b->owner->name, "' has no finite position; its body starts at the origin");
    }
    // Box2D refuses (with an assertion that ends the program) a body made with a turn or
    // a speed that is not a number.
    if (!Finite(b->transformAngle)) {
        def.angle = 0;
        Log::ErrorF("object '", b->owner->name, "' has no finite turn; its body starts upright");
    }
    if (!Finite(def.linearVelocity.x) || !Finite(def.linearVelocity.y) || !Finite(def.angularVelocity)) {
        def.linearVelocity.SetZero();
        def.angularVelocity = 0;
        Log::ErrorF("body on '", b->owner->name, "' had a speed that is not finite; it starts at rest");
    }
    b->body = world->CreateBody(&def);
    b->placedPosition = b->body->GetPosition();
    b->placedAngle = b->body->GetAngle();
    rb->body_ = b->body;
    physics::ApplyMass(b->body, rb->mass_);
    bodies.push_back(std::move(entry));
    return b;
}

BodyEntry* PhysicsWorld2D::Impl::MakeStandIn(GameObject* obj) {
    auto entry = std::make_unique<BodyEntry>();
    BodyEntry* b = entry.get();
    b->owner = obj;
    b->ownerRef = Ref<GameObject>(obj);
    ReadPose(obj, b->transformPosition, b->transformAngle);
    b2BodyDef def;
    def.type = b2_staticBody;
    if (Finite(obj->transform()->position()) && Finite(b->transformAngle)) {
        def.position.Set(b->transformPosition.x, b->transformPosition.y);
        def.angle = b->transformAngle / kRadToDeg;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->body = world->CreateBody(&def);
    b->placedPosition = b->body->GetPosition();
    b->placedAngle = b->body->GetAngle();
    standIns[obj] = b;
    bodies.push_back(std::move(entry));
    return b;
}

void PhysicsWorld2D::Impl::DestroyBody(BodyEntry* b) {
    // Destroying the body takes its fixtures with it; the colliders find a new body at the
    // next sync.
    for (auto& e : colliders) {
        if (e->body == b) {
            e->fixture = nullptr;
            e->body = nullptr;
        }
    }
    if (b->rigidbody) b->rigidbody->body_ = nullptr;
    if (!b->rigidbody) {
        auto it = standIns.find(b->owner);
        if (it != standIns.end() && it->second == b) standIns.erase(it);
    }
    world->DestroyBody(b->body);
    std::erase_if(bodies, [b](const std::unique_ptr<BodyEntry>& p) { return p.get() == b; });
}

void PhysicsWorld2D::Impl::DetachFixture(ColliderEntry& e) {
    BodyEntry* b = e.body;
    if (!b) return;
    if (e.fixture) {
        b->body->DestroyFixture(e.fixture);
        e.fixture = nullptr;
        b->massDirty = true;
    }
    e.body = nullptr;
    if (--b->colliders <= 0 && !b->rigidbody) DestroyBody(b);
}

BodyEntry* PhysicsWorld2D::Impl::BodyFor(Collider2D* c) {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        auto it = rigidbodyByObject.find(t->gameObject());
        if (it != rigidbodyByObject.end()) return it->second;
    }
    GameObject* obj = c->gameObject();
    auto it = standIns.find(obj);
    if (it != standIns.end() && it->second->ownerRef.Is(obj)) return it->second;
    return MakeStandIn(obj);
}

void PhysicsWorld2D::Impl::SyncPose(BodyEntry& b) {
    Vec2 p;
    float angle;
    ReadPose(b.owner, p, angle);
    if (p == b.transformPosition && angle == b.transformAngle) return;
    if (!Finite(p.x) || !Finite(p.y) || !Finite(angle)) {
        if (!warnedNonFinite) {
            Log::ErrorF("object '", b.owner->name, "' moved to a point that is not finite; its body stays put");
            warnedNonFinite = true;
        }
        return;
    }
    if (!b.rigidbody && !b.moved) {
        // A collider nobody gave a body is moved by hand: from now on it is kinematic, as
        // a static body is expected never to move.
        b.moved = true;
        b.body->SetType(b2_kinematicBody);
    }
    b.body->SetTransform(b2Vec2(p.x, p.y), angle / kRadToDeg);
    b.body->SetAwake(true);
    for (b2ContactEdge* ce = b.body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
    b.placedPosition = b.body->GetPosition();
    b.placedAngle = b.body->GetAngle();
    b.transformPosition = p;
    b.transformAngle = angle;
}

physics::ColliderSettings PhysicsWorld2D::Impl::SettingsOf(const ColliderEntry& e) {
    physics::ColliderSettings s;
    s.offset = e.collider->offset;
    s.trigger = e.collider->isTrigger;
    if (e.circle) s.radius = e.circle->radius;
    if (e.box) s.size = e.box->size;
    return s;
}

void PhysicsWorld2D::Impl::SyncShape(ColliderEntry& e) {
    Collider2D* c = e.collider;
    e.settings = SettingsOf(e);
    BodyEntry& b = *e.body;
    const Transform* ct = c->transform();
    const Transform* bt = b.owner->transform();
    const Vec3 scale = ct->lossyScale();

    // The shape's centre in the body's frame (turned, not scaled: the shape is scaled).
    b2Vec2 center;
    float angle = 0;
    if (ct == bt) {
        center.Set(c->offset.x * scale.x, c->offset.y * scale.y);
    } else {
        const Vec2 w = c->WorldCenter();
        const Vec2 bp = bt->position().xy();
        const float a = -bt->eulerAngles().z / kRadToDeg;
        const float dx = w.x - bp.x, dy = w.y - bp.y;
        center.Set(std::cos(a) * dx - std::sin(a) * dy, std::sin(a) * dx + std::cos(a) * dy);
        angle = (ct->eulerAngles().z - bt->eulerAngles().z) / kRadToDeg;
    }

    ShapeKey key;
    bool present = true;
    if (const CircleCollider2D* circle = e.circle) {
        key.kind = ShapeKind::Circle;
        key.radius = circle->WorldRadius();
        present = key.radius >= kMinExtent;
    } else if (const BoxCollider2D* box = e.box) {
        key.kind = ShapeKind::Box;
        key.half.Set(std::abs(box->size.x * scale.x) / 2, std::abs(box->size.y * scale.y) / 2);
        key.angle = angle;
        present = key.half.x >= kMinExtent && key.half.y >= kMinExtent;
    } else {
        present = false;
    }
    key.center = center;
    if (!Finite(center.x) || !Finite(center.y) || !Finite(key.radius) || !Finite(key.half.x) ||
        !Finite(key.half.y) || !Finite(key.angle)) {
        if (!warnedNonFinite) {
            Log::ErrorF("collider on '", c->gameObject()->name, "' has a shape that is not finite; left out");
            warnedNonFinite = true;
        }
        present = false;
    } else if (std::max({key.radius, key.half.x, key.half.y, std::abs(center.x), std::abs(center.y)}) > kMaxExtent) {
        if (!warnedTooLarge) {
            Log::ErrorF("collider on '", c->gameObject()->name, "' is larger than ", kMaxExtent,
                        " units; left out while it is");
            warnedTooLarge = true;
        }
        present = false;
    }

    if (!present) {
        if (e.fixture) {
            b.body->DestroyFixture(e.fixture);
            e.fixture = nullptr;
            b.massDirty = true;
        }
        return;
    }
    if (e.fixture && e.shape.Near(key)) {
        if (e.trigger != c->isTrigger) {
            e.fixture->SetSensor(c->isTrigger);
            e.trigger = c->isTrigger;
        }
        return;
    }
    if (e.fixture) b.body->DestroyFixture(e.fixture);

    b2CircleShape circleShape;
    b2PolygonShape boxShape;
    b2FixtureDef def;
    if (key.kind == ShapeKind::Circle) {
        circleShape.m_p = key.center;
        circleShape.m_radius = key.radius;
        def.shape = &circleShape;
    } else {
        boxShape.SetAsBox(key.half.x, key.half.y, key.center, key.angle);
        def.shape = &boxShape;
    }
    def.density = 0;  // the body's own mass is spread over its shapes (BodyMass)
    def.friction = 0.4f;
    def.isSensor = c->isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
    e.fixture = b.body->CreateFixture(&def);
    e.shape = key;
    e.trigger = c->isTrigger;
    b.massDirty = true;
}

bool PhysicsWorld2D::Impl::Sync() {
    if (!membershipChanged && syncedMoves == Transform::ChangeCount()) {
        // Nothing moved and nothing joined or left: only a collider's own settings can have
        // changed its shape.
        bool changed = false;
        for (auto& e : colliders) {
            if (SettingsOf(*e) == e->settings) continue;
            SyncShape(*e);
            changed = true;
        }
        ApplyDirtyMass();
        worldTouched = worldTouched || changed;
        return changed;
    }
    // Bodies whose object went without a word (should not happen: switching off announces
    // it) are dropped before anything reads them.
    for (size_t i = 0; i < bodies.size();) {
        BodyEntry* b = bodies[i].get();
        if (b->ownerRef.Is(b->owner)) {
            ++i;
            continue;
        }
        if (b->rigidbody) {
            rigidbodyIndex.erase(b->rigidbody);
            rigidbodyByObject.erase(b->owner);
        }
        DestroyBody(b);
    }
    std::erase_if(colliders, [this](const std::unique_ptr<ColliderEntry>& e) {
        if (e->ref.Is(e->collider)) return false;
        colliderIndex.erase(e->collider);
        return true;
    });

    // Each collider on the body it belongs to now (a body added or removed above it moves it).
    for (auto& e : colliders) {
        BodyEntry* target = BodyFor(e->collider);
        if (e->body == target) continue;
        DetachFixture(*e);
        e->body = target;
        ++target->colliders;
    }
    for (auto& b : bodies) SyncPose(*b);
    for (auto& e : colliders) SyncShape(*e);
    ApplyDirtyMass();
    membershipChanged = false;
    syncedMoves = Transform::ChangeCount();
    worldTouched = true;
    return true;
}

void PhysicsWorld2D::Impl::ApplyDirtyMass() {
    for (auto& b : bodies) {
        if (!b->massDirty) continue;
        b->massDirty = false;
        if (b->rigidbody) physics::ApplyMass(b->body, b->rigidbody->mass_);
    }
}

void PhysicsWorld2D::Impl::WriteBack(BodyEntry& b) {
    if (b.body->GetType() == b2_staticBody) return;
    const b2Vec2 p = b.body->GetPosition();
    const float a = b.body->GetAngle();
    const bool movedPosition = p.x != b.placedPosition.x || p.y != b.placedPosition.y;
    const bool turned = a != b.placedAngle;
    if (!movedPosition && !turned) return;
    Transform* t = b.owner->transform();
    if (movedPosition) t->SetPosition({p.x, p.y, t->position().z});
    if (turned) {
        Vec3 e = t->eulerAngles();
        t->SetEulerAngles({e.x, e.y, a * kRadToDeg});
    }
    b.placedPosition = p;
    b.placedAngle = a;
    ReadPose(b.owner, b.transformPosition, b.transformAngle);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld2D::Advance(FramePhase phase) {
    if (phase == FramePhase::AfterRoutines) Step(Time::deltaTime);
}

void PhysicsWorld2D::Step(float dt) {
    impl_->Sync();
    if (!(dt > 0) || !std::isfinite(dt)) return;
    b2World& world = *impl_->world;
    world.SetGravity(b2Vec2(gravity.x, gravity.y));

    // A move reaches its point by a velocity over the whole step; the body's own velocity
    // comes back afterwards, so a dragged body does not fly off when let go.
    struct Move {
        BodyEntry* body;
        b2Vec2 target;
        b2Vec2 savedVelocity;
    };
    std::vector<Move> moves;
    float longestMove = 0;
    for (auto& b : impl_->bodies) {
        Rigidbody2D* rb = b->rigidbody;
        if (!rb || !rb->pendingMove_) continue;
        const b2Vec2 target(rb->pendingMove_->x, rb->pendingMove_->y);
        rb->pendingMove_.reset();
        moves.push_back({b.get(), target, b->body->GetLinearVelocity()});
        longestMove = std::max(longestMove, (target - b->body->GetPosition()).Length());
        b->body->SetLinearVelocity((1.0f / dt) * (target - b->body->GetPosition()));
        b->body->SetAwake(true);
    }

    const float step = std::max(maxSubStep, 1e-4f);
    const int byTime = static_cast<int>(std::ceil(dt / step - 1e-4f));
    // Bounded before it becomes an int: a move toward a point far off asks for no more
    // sub-steps than a frame may have.
    const int byMove = static_cast<int>(
        std::ceil(std::min(longestMove / kMaxMovePerSubStep, static_cast<float>(kMaxSubSteps))));
    const int count = std::clamp(std::max(byTime, byMove), 1, kMaxSubSteps);
    const float h = dt / static_cast<float>(count);
    // With every body asleep and nothing changed in the world since its last step (no body
    // placed, no shape made, no move asked for), a step of the same length finds nothing to
    // do: no island to solve, no contact to update, no new pair to look for. It is skipped.
    bool anyAwake = !moves.empty();
    for (const auto& b : impl_->bodies) anyAwake = anyAwake || b->body->IsAwake();
    if (anyAwake || impl_->worldTouched || h != impl_->lastStep) {
        for (int i = 0; i < count; ++i) world.Step(h, kVelocityIterations, kPositionIterations);
        impl_->lastStep = h;
        impl_->worldTouched = false;
    }
    world.ClearForces();

    for (const Move& m : moves) {
        // Kinematic and static bodies land exactly; a dynamic one goes as far as contacts
        // let it.
        if (m.body->body->GetType() != b2_dynamicBody) m.body->body->SetTransform(m.target, m.body->body->GetAngle());
        m.body->body->SetLinearVelocity(m.savedVelocity);
    }
    for (auto& b : impl_->bodies) impl_->WriteBack(*b);
    impl_->ReportTriggers();
}

}  // namespace mi

// Trigger contacts and the point and ray casts of the physics world.
#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody2D.h"

namespace mi {

using physics::ColliderEntry;
using physics::ContactKey;

namespace {

// Longest ray cast; "infinitely far" means this far, which is far beyond any scene.
constexpr float kMaxRayLength = 1e5f;

// SyncShape stores the entry's address in the fixture it makes. Entries sit behind unique_ptr, so
// the address holds while the colliders vector grows.
ColliderEntry* EntryOf(b2Fixture* f) { return reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer); }

// Gathers candidates by bounding box alone; callers still have to run an exact shape test.
// Returning true keeps the query going.
class Collect : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

// Box2D reports hits in no set order. Returning f cuts the ray at this hit, so a later report
// can't lie farther away and the last one stored is the nearest.
class Closest : public b2RayCastCallback {
public:
    ColliderEntry* entry = nullptr;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    float fraction = 1;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float f) override {
        ColliderEntry* e = EntryOf(fixture);
        if (!PhysicsWorld2D::Impl::Usable(*e)) return -1;  // look through it
        entry = e;
        point = p;
        normal = n;
        fraction = f;
        return f;
    }
};

// Every component of the object hears of the contact, switched on or not, as the engine
// convention is; the object (or the other one) may be destroyed by an earlier listener.
void Notify(GameObject* obj, Collider2D* other) {
    Ref<GameObject> guard(obj);
    // Counted up front, so a component added by a listener does not hear of this contact; the loop
    // also rereads the size in case the list shrinks.
    const size_t count = obj->components().size();
    for (size_t i = 0; i < count && guard && i < obj->components().size(); ++i) {
        obj->components()[i]->OnTriggerEnter2D(other);
    }
}

void Enter(Collider2D* self, Collider2D* other) {
    GameObject* obj = self->gameObject();
    Notify(obj, other);
    // A collider on a child of the body's object tells the child first, then the body's object.
    // When both are one object the second call is skipped, so nobody hears twice.
    if (Rigidbody2D* rb = Physics2D::AttachedRigidbody(self); rb && rb->gameObject() != obj) {
        Notify(rb->gameObject(), other);
    }
}

}  // namespace

bool PhysicsWorld2D::Impl::Usable(const ColliderEntry& e) {
    // The order matters: the raw collider pointer is followed after the ref has confirmed it. The
    // fixture is null while a shape is left out, for instance when scaled to nothing.
    return e.fixture && e.ref.Is(e.collider) && e.collider->isActiveAndEnabled() &&
           !e.collider->gameObject()->IsDestroying();
}

// Compares the pairs that overlap now with those of the last call and reports the new ones. A pair
// that parts is dropped silently, so it is reported again on its next meeting.
void PhysicsWorld2D::Impl::ReportTriggers() {
    struct Event {
        ContactKey key;
        Ref<Collider2D> a, b;
    };
    std::vector<ContactKey>& now = touchingNow;
    now.clear();
    std::vector<Event> events;
    Collect query;
    // Borrows the member's buffer to reuse its capacity; it is handed back below, before listeners
    // run.
    query.found.swap(triggerCandidates);
    for (auto& t : colliders) {
        if (!t->trigger || !Usable(*t)) continue;
        const b2Transform& xt = t->body->body->GetTransform();
        b2AABB box;
        t->fixture->GetShape()->ComputeAABB(&box, xt, 0);
        query.found.clear();
        world->QueryAABB(&query, box);
        for (b2Fixture* f : query.found) {
            ColliderEntry* o = EntryOf(f);
            if (o == t.get() || o->body == t->body || !Usable(*o)) continue;
            // Smaller order first, so orders 7 and 3 give (3, 7) from either side. Two overlapping
            // triggers find each other twice, and the search below drops the repeat.
            const ContactKey key = std::minmax(t->order, o->order);
            if (std::find(now.begin(), now.end(), key) != now.end()) continue;
            if (!b2TestOverlap(t->fixture->GetShape(), 0, o->fixture->GetShape(), 0, xt,
                               o->body->body->GetTransform())) {
                continue;
            }
            now.push_back(key);
            // Works because touching was sorted before it was stored; now is still unsorted here,
            // hence the linear search above.
            if (std::binary_search(touching.begin(), touching.end(), key)) continue;
            const bool tFirst = t->order < o->order;
            events.push_back({key, tFirst ? t->ref : o->ref, tFirst ? o->ref : t->ref});
        }
    }
    query.found.swap(triggerCandidates);
    std::sort(now.begin(), now.end());
    // Stored before any listener runs, so a listener that clears the world does not have old pairs
    // written back over it.
    touching.swap(now);
    // In the order the colliders were switched on, whatever the broad phase returned.
    std::sort(events.begin(), events.end(), [](const Event& l, const Event& r) { return l.key < r.key; });
    for (const Event& ev : events) {
        Collider2D* a = ev.a.Get();
        Collider2D* b = ev.b.Get();
        // An earlier listener may have switched one of them off: then it is not there.
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        Enter(a, b);
        // Both are looked up again because a's listeners may have destroyed either one. Being
        // switched off in between does not stop this second half.
        if ((a = ev.a.Get()) && (b = ev.b.Get())) Enter(b, a);
    }
}

std::vector<ColliderEntry*> PhysicsWorld2D::Impl::EntriesAt(b2Vec2 p) {
    Collect query;
    b2AABB box;
    // A tiny box around the point finds the candidates; TestPoint then decides exactly.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    world->QueryAABB(&query, box);
    std::vector<ColliderEntry*> out;
    for (b2Fixture* f : query.found) {
        ColliderEntry* e = EntryOf(f);
        if (Usable(*e) && f->TestPoint(p)) out.push_back(e);
    }
    // Nearest the camera first; among equals the one switched on last.
    std::sort(out.begin(), out.end(), [](const ColliderEntry* l, const ColliderEntry* r) {
        const float lz = l->collider->transform()->position().z;
        const float rz = r->collider->transform()->position().z;
        if (lz != rz) return lz < rz;
        // For example, orders 2 and 5 at z 0 and order 1 at z -1 come out as 1, 5, 2.
        return l->order > r->order;
    });
    return out;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vec2 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        Log::Error("point cast at a point that is not finite; nothing found");
        return {};
    }
    // Brings fixtures up to the current transforms, so a collider moved since the last step is
    // found where it is now.
    impl_->Sync();
    std::vector<Collider2D*> out;
    for (ColliderEntry* e : impl_->EntriesAt(b2Vec2(point.x, point.y))) out.push_back(e->collider);
    return out;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vec2 point) {
    std::vector<Collider2D*> all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
    RaycastHit2D hit;
    const float len = direction.Length();
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(len) || len == 0 ||
        std::isnan(distance)) {
        Log::Error("ray cast with a missing or non-finite origin, direction or distance; nothing found");
        return hit;
    }
    if (distance < 0) return hit;
    const Vec2 dir = direction * (1.0f / len);
    impl_->Sync();
    // Box2D's ray cast does not report a shape the ray starts inside, so those are looked up
    // first. This also lets a zero distance hit a collider at the origin.
    const std::vector<ColliderEntry*> inside = impl_->EntriesAt(b2Vec2(origin.x, origin.y));
    if (!inside.empty()) {
        hit.collider = inside.front()->collider;
        hit.point = origin;
        hit.normal = dir * -1.0f;
        return hit;
    }
    const float reach = std::min(distance, kMaxRayLength);
    if (reach <= 0) return hit;
    Closest closest;
    const b2Vec2 p1(origin.x, origin.y);
    const b2Vec2 p2(origin.x + dir.x * reach, origin.y + dir.y * reach);
    // A reach too short to leave the origin's float (or one running off to infinity) is no
    // ray for Box2D, which stops the program on one.
    if (!std::isfinite(p2.x) || !std::isfinite(p2.y) || !((p2 - p1).LengthSquared() > 0)) return hit;
    impl_->world->RayCast(&closest, p1, p2);
    if (!closest.entry) return hit;
    hit.collider = closest.entry->collider;
    hit.point = {closest.point.x, closest.point.y};
    hit.normal = {closest.normal.x, closest.normal.y};
    hit.distance = closest.fraction * reach;
    // Measured against the distance asked for, not the capped reach: with distance 200000 and a
    // hit halfway along the 100000 reach, hit.distance is 50000 and the fraction 0.25. An infinite
    // distance gives 0.
    hit.fraction = distance > 0 && std::isfinite(distance) ? hit.distance / distance : 0.0f;
    return hit;
}

}  // namespace mi

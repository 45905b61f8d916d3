#include "platform/engine/Runtime.h"

#include <algorithm>
#include <array>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace mi {
namespace {
Runtime* g_current = nullptr;
}

// Runtimes nest: each remembers the one before it and puts it back when it ends, so they must end
// in reverse order of creation.
Runtime::Runtime() : previous_(g_current) {
    g_current = this;
    Time::Reset();
}

Runtime::~Runtime() {
    for (FrameSystem* s : systems_) s->OnSceneUnload();
    DestroyAll();
    routines_.StopAll();
    // Restored last, so teardown hooks that call Current() still get this runtime.
    g_current = previous_;
}

Runtime* Runtime::Current() { return g_current; }

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* obj = objects_.back().get();
    if (parent) obj->transform()->SetParent(parent, false);
    return obj;
}

GameObject* Runtime::Instantiate(const Template& t, Vec3 position, Vec3 euler, Transform* parent) {
    if (!t) {
        Log::ErrorF("Instantiate of an empty template '", t.name, "'");
        return nullptr;
    }
    // While constructionDepth_ is above zero, new components are queued in pendingWake_ instead of
    // waking half built.
    ConstructionScope scope(*this);
    GameObject* obj = CreateObject(t.name, parent);
    t.build(*obj);
    // Applied after the builder, so these replace a position or rotation it gave the root.
    obj->transform()->SetPosition(position);
    obj->transform()->SetEulerAngles(euler);
    return obj;
}

void Runtime::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->IsDestroying()) return;
    if (delay > Time::waitTolerance) {
        // destroying_ stays false while the delay runs, so Find still returns the object and an
        // immediate Destroy can overtake this one.
        timedDestroy_.push_back({Ref<GameObject>(obj), delay, Time::frameCount});
        return;
    }
    obj->destroying_ = true;
    // Queued by id, not pointer: an object torn down earlier with its parent no longer resolves
    // and is skipped.
    destroyQueue_.push_back(obj->Id());
}

// Returns the oldest match, as objects_ keeps creation order; inactive objects count too.
GameObject* Runtime::Find(const std::string& name) const {
    for (const auto& obj : objects_) {
        if (obj->name == name && !obj->IsDestroying()) return obj.get();
    }
    return nullptr;
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

bool Runtime::HasScene(const std::string& name) const { return scenes_.count(name) != 0; }

void Runtime::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::ErrorF("no scene named '", name, "'");
        return;
    }
    pendingScene_ = name;
    // Loading at once would tear down objects whose code is still on the call stack. Otherwise the
    // name stays pending until the end of a Frame, and a later request replaces it.
    if (!inFrame_ && constructionDepth_ == 0 && hookDepth_ == 0) ApplySceneLoad();
}

void Runtime::AddSystem(FrameSystem* system) { systems_.push_back(system); }

void Runtime::RemoveSystem(FrameSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Runtime::OnComponentAdded(Component* c) {
    components_.push_back(c);
    if (c->hasUpdate_) updaters_.push_back(c);
    if (c->hasLateUpdate_) lateUpdaters_.push_back(c);
    pendingStart_.push_back(c);
    startsMayBeDue_ = true;
    if (constructionDepth_ > 0) {
        pendingWake_.push_back(c);
    } else {
        Wake(c);
    }
}

void Runtime::Wake(Component* c) {
    if (c->awoken_ || c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    c->awoken_ = true;
    startsMayBeDue_ = true;
    c->Awake();
    if (c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy() && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

void Runtime::WakePending() {
    // Waking may build more objects; those join the list and are woken in turn.
    ++hookDepth_;
    // A component whose object is inactive is skipped and dropped from the list; OnBecameActive
    // wakes it later.
    for (size_t i = 0; i < pendingWake_.size(); ++i) Wake(pendingWake_[i]);
    pendingWake_.clear();
    --hookDepth_;
}

void Runtime::OnBecameActive(GameObject* obj) {
    startsMayBeDue_ = true;
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (!c->awoken_) {
            // While a tree is being built, an object shown from before it wakes with the tree.
            if (constructionDepth_ == 0) {
                Wake(c);
            } else {
                pendingWake_.push_back(c);
            }
        } else if (c->enabled_ && !c->enableCalled_ && !c->destroyed_) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
    }
}

void Runtime::OnBecameInactive(GameObject* obj) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        // enableCalled_ pairs the hooks: OnDisable runs only after an OnEnable, and once for each.
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    routines_.StopOwnedByObject(obj);
}

void Runtime::Frame(double realSeconds) {
    inFrame_ = true;
    Time::BeginFrame(realSeconds);

    RunPendingStarts();

    Walk(updaters_, [](Component* c) { c->Update(); });

    routines_.Resume(Time::deltaTime, Time::realtimeSinceStartup);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Advance(FramePhase::AfterRoutines);

    Walk(lateUpdaters_, [](Component* c) { c->LateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Advance(FramePhase::Late);

    // A delay asked for during this frame counts from the next one, as none of this frame's
    // time passed after it.
    for (auto& t : timedDestroy_) {
        if (t.askedInFrame == Time::frameCount) continue;
        t.remaining -= Time::deltaTime;
        if (t.remaining <= Time::waitTolerance) Destroy(t.target.Get());
    }
    std::erase_if(timedDestroy_,
                  [](const TimedDestroy& t) { return t.remaining <= Time::waitTolerance || !t.target; });

    FlushDestroyed();
    if (!pendingScene_.empty()) ApplySceneLoad();
    inFrame_ = false;
}

template <class Hook>
void Runtime::Walk(const std::vector<Component*>& list, Hook hook) {
    // Components added during a phase wait for the next frame, so walk a fixed count.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->started_ && !c->destroyed_ && c->enabled_ && c->owner_->activeInHierarchy()) hook(c);
    }
}

void Runtime::RunPendingStarts() {
    // Nothing became ready since the last walk: every component still waiting waits on.
    if (!startsMayBeDue_) return;
    // Cleared first: a Start below that shows an object or adds a component sets it again,
    // and the walk goes on at the next frame.
    startsMayBeDue_ = false;
    const size_t count = pendingStart_.size();
    bool removed = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_) {
            pendingStart_[i] = nullptr;
            removed = true;
            continue;
        }
        // A component on an inactive object starts the first frame it is active.
        if (!c->awoken_ || !c->isActiveAndEnabled()) continue;
        pendingStart_[i] = nullptr;
        removed = true;
        c->started_ = true;
        c->Start();
    }
    if (removed) std::erase(pendingStart_, nullptr);
}

void Runtime::SendApplicationFocus(bool hasFocus) {
    ++hookDepth_;
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->awoken_ && !c->destroyed_ && c->isActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
    }
    --hookDepth_;
}

void Runtime::FlushDestroyed() {
    // OnDestroy may destroy further objects; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        // Swapping leaves destroyQueue_ free to take new ids from the hooks while this batch is
        // walked.
        batch.swap(destroyQueue_);
        for (ObjectId id : batch) {
            if (GameObject* obj = handles::Resolve(id)) DestroyNow(obj);
        }
    }
    if (needsCompact_) Compact();
}

void Runtime::DestroyNow(GameObject* obj) {
    if (!handles::Resolve(obj->Id())) return;
    obj->destroying_ = true;
    // Teardown runs in reverse: children before their parent, last component first.
    // Over a copy, as the hooks may change the list; on the stack for the usual few.
    const std::vector<Transform*>& now = obj->transform_.children();
    const size_t count = now.size();
    constexpr size_t kFew = 16;
    std::array<Transform*, kFew> few;
    std::vector<Transform*> many;
    Transform* const* kids = few.data();
    if (count > kFew) {
        many = now;
        kids = many.data();
    } else {
        std::copy(now.begin(), now.end(), few.begin());
    }
    for (size_t i = count; i-- > 0;) DestroyNow(kids[i]->gameObject());
    // By index, and again while a pass found any: a hook may add components to the object,
    // and they end with it.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = obj->components_.size(); i-- > 0;) {
            Component* c = obj->components_[i].get();
            if (c->destroyed_) continue;
            again = true;
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
        }
    }
    // Children a hook made (an effect placed under the dying object) go with their parent.
    while (!obj->transform_.children().empty()) DestroyNow(obj->transform_.children().back()->gameObject());
    routines_.StopOwnedByObject(obj);
    if (Transform* parent = obj->transform_.parent()) parent->DetachChild(&obj->transform_);
    obj->transform_.parent_ = nullptr;
    handles::Release(obj->id_);
    ++Transform::changes_;  // whatever followed its pose must look again
    needsCompact_ = true;
}

void Runtime::Compact() {
    needsCompact_ = false;
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(updaters_, [](Component* c) { return c->destroyed_; });
    std::erase_if(lateUpdaters_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingWake_, [](Component* c) { return c->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !handles::Resolve(o->Id()); });
}

void Runtime::DestroyAll() {
    // By index, as teardown hooks may create objects; those are torn down in a further pass,
    // so none outlives its scene. A hook that creates one every time cannot hold this forever.
    constexpr int kMaxPasses = 8;
    auto liveRoot = [](const std::unique_ptr<GameObject>& o) {
        return !o->transform_.parent() && handles::Resolve(o->Id()) != nullptr;
    };
    for (int pass = 0; pass < kMaxPasses && std::any_of(objects_.begin(), objects_.end(), liveRoot); ++pass) {
        for (size_t i = objects_.size(); i-- > 0;) {
            // Only roots are picked, as DestroyNow takes the children along. Objects that hooks
            // append land past i and wait for the next pass.
            if (liveRoot(objects_[i])) DestroyNow(objects_[i].get());
        }
    }
    if (std::any_of(objects_.begin(), objects_.end(), liveRoot)) {
        Log::Error("objects made while the scene was torn down kept making more; some are left");
    }
    // With the queue emptied, FlushDestroyed goes straight on to Compact.
    destroyQueue_.clear();
    FlushDestroyed();
    timedDestroy_.clear();
}

void Runtime::ApplySceneLoad() {
    // Cleared before anything runs, so a LoadScene call from the builder leaves a new request
    // instead of being wiped.
    std::string name = std::exchange(pendingScene_, {});
    for (FrameSystem* s : systems_) s->OnSceneUnload();
    DestroyAll();
    activeScene_ = name;
    Log::InfoF("scene '", name, "' loading");
    ConstructionScope scope(*this);
    // LoadScene accepted only registered names, so the lookup finds a builder instead of inserting
    // an empty one.
    scenes_[name](*this);
}

}  // namespace mi

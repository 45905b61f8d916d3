#pragma once
// The runtime the game is written against: it owns the scene objects, runs the frame and
// loads scenes by name. One runtime is current at a time (the game's, or a test's).
//
// Order within a frame:
//   1. pending Start (components created before this frame, before their first Update)
//   2. every Update
//   3. routines resumed
//   4. frame systems (tweens) advanced
//   5. every LateUpdate, then late-phase frame systems
//   6. deferred destruction (Destroy and delays that ran out), then a requested scene load
// Components added while an object tree is being built (Instantiate, a scene builder) are
// woken only once the whole tree exists, so Awake can already find its siblings.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Template.h"

namespace mi {

enum class FramePhase { AfterRoutines, Late };

// Something advanced once per frame at a fixed phase, such as the tweens.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Advance(FramePhase phase) = 0;
    // The scene is about to be torn down: forget everything aimed at its objects.
    virtual void OnSceneUnload() {}
};

using SceneBuilder = std::function<void(class Runtime&)>;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, Vec3 position, Vec3 euler = {}, Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const Template& t, Vec3 position, Vec3 euler = {}, Transform* parent = nullptr) {
        GameObject* obj = Instantiate(t, position, euler, parent);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    // Ends the object and its subtree at the end of the frame, or once delay seconds of
    // scaled time have passed.
    void Destroy(GameObject* obj, float delay = 0);

    template <class T>
    T* FindObjectOfType() const {
        for (const auto& obj : objects_) {
            if (!obj->activeInHierarchy() || obj->IsDestroying()) continue;
            if (T* t = obj->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // Hidden objects too with includeInactive (a window not open yet).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    // The same into out, whose storage is kept: for a caller that asks every frame.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (const auto& obj : objects_) {
            if ((!includeInactive && !obj->activeInHierarchy()) || obj->IsDestroying()) continue;
            for (const auto& c : obj->components()) {
                if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
            }
        }
    }
    // First object of that name, active or not.
    GameObject* Find(const std::string& name) const;

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Between frames the scene loads at once; during a frame, or from a hook the runtime
    // runs between frames (Awake while a tree is built, a focus change), at the end of the
    // next frame, so no object is torn down while its own hook runs.
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }

    // Frames.
    void Frame(double realSeconds);
    void SendApplicationFocus(bool hasFocus);
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);
    RoutineScheduler& routines() { return routines_; }

    size_t ObjectCount() const { return objects_.size(); }

    // While a scope is open, new components wait to be woken until the last scope closes.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Runtime& rt) : rt_(rt) { ++rt_.constructionDepth_; }
        ~ConstructionScope() {
            if (--rt_.constructionDepth_ == 0) rt_.WakePending();
        }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Runtime& rt_;
    };

private:
    friend class GameObject;
    friend class Component;

    void OnComponentAdded(Component* c);
    void Wake(Component* c);
    void WakePending();
    void OnBecameActive(GameObject* obj);
    void OnBecameInactive(GameObject* obj);
    void RunPendingStarts();
    // Calls `hook` on every started, live component of `list` there was at the start of the
    // walk.
    template <class Hook>
    void Walk(const std::vector<Component*>& list, Hook hook);
    void FlushDestroyed();
    void DestroyNow(GameObject* obj);
    void Compact();
    void ApplySceneLoad();
    void DestroyAll();

    struct TimedDestroy {
        Ref<GameObject> target;
        double remaining;
        int askedInFrame;  // Time::frameCount when Destroy was called
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; the update order
    // Those of components_ whose class has an Update (a LateUpdate), in the same order.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingWake_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<TimedDestroy> timedDestroy_;
    std::vector<FrameSystem*> systems_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    RoutineScheduler routines_;
    int constructionDepth_ = 0;
    int hookDepth_ = 0;  // hooks running between frames: waking a tree, a focus change
    bool inFrame_ = false;
    bool needsCompact_ = false;
    // Set whenever a component could have become ready to start (added, woken, enabled, its
    // object shown); a frame without it does not walk the components waiting to start,
    // most of which sit in windows that are not open.
    bool startsMayBeDue_ = false;
    Runtime* previous_ = nullptr;
};

// The calls game code makes, on the current runtime.
inline GameObject* Instantiate(const Template& t, Vec3 position, Vec3 euler = {}, Transform* parent = nullptr) {
    return Runtime::Current()->Instantiate(t, position, euler, parent);
}
template <class T>
T* Instantiate(const Template& t, Vec3 position, Vec3 euler = {}, Transform* parent = nullptr) {
    return Runtime::Current()->Instantiate<T>(t, position, euler, parent);
}
inline void Destroy(GameObject* obj, float delay = 0) { Runtime::Current()->Destroy(obj, delay); }
template <class T>
T* FindObjectOfType() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->FindObjectOfType<T>() : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    Runtime* rt = Runtime::Current();
    return rt ? rt->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace mi

#pragma once
// A scene object: a name, a tag, an active flag, a Transform and the components attached
// to it. Objects are made through the Runtime (CreateObject, Instantiate) and ended only
// by Destroy, which takes effect at the end of the frame.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace mi {

class Runtime;

class GameObject {
public:
    GameObject(Runtime* runtime, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    ObjectId Id() const { return id_; }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Runtime* runtime() const { return runtime_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Showing or hiding an object reaches its whole subtree: OnEnable / OnDisable, and
    // hiding also ends every routine its components run.
    void SetActive(bool active);
    // Destroy has been called; the object still exists until the end of the frame.
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        // A pointer to T's Update names the class that declares it: Component itself when
        // neither T nor a class between them has one, and the frame then skips it.
        raw->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        raw->hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }

    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
        for (Transform* child : transform_.children()) {
            child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Runtime;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    Runtime* runtime_;
    ObjectId id_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

template <class T>
Ref<T>::Ref(T* target) : ptr_(target) {
    if (!target) return;
    if constexpr (std::is_same_v<T, GameObject>) {
        id_ = target->Id();
    } else {
        id_ = target->gameObject()->Id();
    }
}

}  // namespace mi

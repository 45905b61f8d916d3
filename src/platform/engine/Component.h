#pragma once
// A behaviour attached to a scene object. The runtime calls the hooks in a fixed order
// (see Runtime.h); a component never calls them on itself.

#include <type_traits>
#include <typeinfo>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace mi {

class GameObject;
class Transform;
class Collider2D;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;

    // A disabled component gets no Update or LateUpdate; its routines keep running, as
    // only deactivating or destroying the object stops them.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the routine until its first wait, then between frames; it belongs to this
    // component and ends when the object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Most components have neither; a frame walks only those whose class declares one (see
    // GameObject::AddComponent).
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool hasUpdate_ = true;  // the class declares Update
    bool hasLateUpdate_ = true;
};

// The component as a T, or nullptr. A final T (the drawn components are) is matched on its
// exact type, which costs a comparison of type identities; dynamic_cast walks the class
// hierarchy (two bases here) for every component it is tried on, and the drawing of a frame
// tries thousands, which was half of its scene walk.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace mi

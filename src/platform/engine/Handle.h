#pragma once
// Generation-checked references to scene objects and their components. An object's slot
// gets a new generation when it is destroyed, so every handle to it reports "gone" from
// then on, however many objects are created later. The slot table is process-wide so a
// handle kept across a scene load or a runtime restart is still answered safely.

#include <cstdint>

namespace mi {

class GameObject;

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

namespace handles {
ObjectId Register(GameObject* obj);
void Release(ObjectId id);
GameObject* Resolve(ObjectId id);  // nullptr once the object is gone
}  // namespace handles

// A handle to a GameObject or to a component of type T on one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target);         // NOLINT: taking a handle of a live pointer is the common case

    T* Get() const { return handles::Resolve(id_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    // Same target, alive or not (comparisons with a live pointer).
    bool Is(const T* other) const { return other != nullptr && Get() == other; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_ && a.ptr_ == b.ptr_; }

private:
    ObjectId id_;
    T* ptr_ = nullptr;
};

}  // namespace mi

#pragma once
// A handle to a component through an interface it implements: how code holds something a
// layer above it provides without naming its class. Like Ref, it answers nullptr once the
// component's object is gone.
//
//   class Speaker : public Component, public Announcer { ... };
//   InterfaceRef<Announcer> announcer(speaker);
//   if (Announcer* a = announcer.Get()) a->Announce(what);

#include <concepts>
#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace mi {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}  // NOLINT
    template <class C>
        requires std::derived_from<C, Component> && std::derived_from<C, I>
    InterfaceRef(C* component)  // NOLINT: taking a handle of a live pointer is the common case
        : component_(component), target_(component) {}

    I* Get() const { return component_ ? target_ : nullptr; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Same target, alive or not (comparisons with a live pointer).
    bool Is(const I* other) const { return other != nullptr && Get() == other; }

private:
    Ref<Component> component_;
    I* target_ = nullptr;
};

}  // namespace mi

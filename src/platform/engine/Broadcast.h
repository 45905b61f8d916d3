#pragma once
// A typed announcement with any number of listeners: how a rule says what happened (a merge,
// money changed, a fight ended) without knowing who shows it.
//
//   Broadcast<int32_t> merged;                       // in the rule's component
//   merged.Connect(this, [this](int32_t rank) { ... });  // a listener, alive with its object
//   merged.Emit(rank);                               // where the rule used to call the window
//
// Listeners run synchronously, in the order they were connected, so whatever they do
// (saves, analytics texts, Random draws) happens in a fixed order. An Emit walks the
// listeners as they were when it began: one connected or disconnected by a listener takes
// effect from the next Emit, and an Emit from inside a listener runs a full walk of its own.
// A listener tied to an owner runs only while the owner's object lives and is dropped once
// it is gone, so objects built and destroyed again and again leave no trail behind.
// Emitting allocates nothing.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace mi {

namespace broadcast_detail {

// What a Connection needs of its broadcast, whatever the broadcast's arguments.
class Listeners {
public:
    virtual ~Listeners() = default;
    virtual void Cut(uint64_t id) = 0;
};

}  // namespace broadcast_detail

// One listener's link to its broadcast. Dropping the Connection leaves the listener
// connected; Disconnect ends it, also after the broadcast itself is gone (then it does
// nothing).
class Connection {
public:
    Connection() = default;
    void Disconnect() {
        if (auto listeners = listeners_.lock()) listeners->Cut(id_);
        listeners_.reset();
    }

private:
    template <class...>
    friend class Broadcast;
    Connection(std::weak_ptr<broadcast_detail::Listeners> listeners, uint64_t id)
        : listeners_(std::move(listeners)), id_(id) {}

    std::weak_ptr<broadcast_detail::Listeners> listeners_;
    uint64_t id_ = 0;
};

template <class... Args>
class Broadcast {
public:
    Broadcast() : state_(std::make_shared<State>()) {}
    Broadcast(const Broadcast&) = delete;
    Broadcast& operator=(const Broadcast&) = delete;

    // The listener runs on every Emit while `owner`'s object lives (always, with no owner);
    // the Connection ends it early.
    Connection Connect(const Component* owner, std::function<void(Args...)> listener) {
        State& s = *state_;
        if (s.walking == 0) s.DropEnded();
        auto entry = std::make_unique<Entry>();
        entry->id = ++s.lastId;
        entry->listener = std::move(listener);
        entry->owned = owner != nullptr;
        if (owner != nullptr) entry->owner = Ref<const Component>(owner);
        s.entries.push_back(std::move(entry));
        return Connection(state_, s.lastId);
    }

    void Emit(Args... args) {
        // Held for the walk: a listener may end the component this broadcast belongs to.
        const std::shared_ptr<State> keep = state_;
        State& s = *keep;
        const uint64_t emission = ++s.emissions;
        // Listeners connected from here on sit past the end, and nothing is erased until
        // the outermost walk ends, so indices and entries stay put.
        const size_t count = s.entries.size();
        ++s.walking;
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = *s.entries[i];
            if (e.cutAtEmission < emission) continue;  // disconnected before this Emit began
            if (e.owned && !e.owner) {
                s.hasEnded = true;
                continue;
            }
            e.listener(args...);
        }
        if (--s.walking == 0 && s.hasEnded) s.DropEnded();
    }

private:
    static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

    struct Entry {
        uint64_t id = 0;
        // The emissions begun when Disconnect came: those still reach the listener.
        uint64_t cutAtEmission = kNever;
        std::function<void(Args...)> listener;
        Ref<const Component> owner;
        bool owned = false;
        bool Cut() const { return cutAtEmission != kNever; }
        bool Ended() const { return Cut() || (owned && !owner); }
    };

    struct State : broadcast_detail::Listeners {
        // Each entry on the heap of its own: a listener connecting another must not move
        // the one that is running.
        std::vector<std::unique_ptr<Entry>> entries;  // in connection order, ids rising
        uint64_t lastId = 0;
        uint64_t emissions = 0;
        int walking = 0;
        bool hasEnded = false;

        void Cut(uint64_t id) override {
            auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                       [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
            if (it == entries.end() || (*it)->id != id || (*it)->Cut()) return;
            (*it)->cutAtEmission = emissions;
            hasEnded = true;
            if (walking == 0) DropEnded();
        }
        void DropEnded() {
            std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->Ended(); });
            hasEnded = false;
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace mi

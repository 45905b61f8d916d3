#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace mi {

void RoutinePromise::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::ErrorF("routine ended by an exception: ", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

RoutinePromise::Suspend RoutinePromise::await_transform(WaitRealtime w) {
    wait = WaitKind::Realtime;
    remaining = Time::realtimeSinceStartup + w.seconds;
    return {};
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (owner && !owner->gameObject()->activeInHierarchy()) {
        Log::ErrorF("a routine cannot start on the inactive object '", owner->gameObject()->name, "'");
        h.destroy();
        return {};
    }
    // Another object's OnDestroy may reach one that was torn down before it in the same frame.
    if (owner && !handles::Resolve(owner->gameObject()->Id())) {
        Log::ErrorF("a routine cannot start on the destroyed object '", owner->gameObject()->name, "'");
        h.destroy();
        return {};
    }
    uint64_t id = nextId_++;
    entries_.push_back({id, owner, h, false, Time::frameCount});
    // Like any routine start, it runs at once up to its first wait. A routine that started
    // this one may be stopped by now but is still running: nothing is freed under it.
    ++starting_;
    h.resume();
    --starting_;
    if (h.done() && !resuming_ && starting_ == 0) Sweep();
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& e : entries_) {
        if (e.id == handle.id) e.stopped = true;
    }
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner) e.stopped = true;
    }
}

void RoutineScheduler::StopOwnedByObject(const GameObject* object) {
    for (Entry& e : entries_) {
        // A stopped routine's owner may be destroyed already: only running ones are asked.
        if (!e.stopped && e.owner && e.owner->gameObject() == object) e.stopped = true;
    }
}

void RoutineScheduler::StopAll() {
    for (Entry& e : entries_) e.stopped = true;
}

void RoutineScheduler::Resume(double scaledDelta, double realtime) {
    resuming_ = true;
    // A routine started during this frame (from Start, Update or while resuming) ran its
    // first part already and has seen none of the frame's time: it waits for the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || entries_[i].startFrame == Time::frameCount) continue;
        Routine::Handle h = entries_[i].handle;
        if (h.done()) continue;
        RoutinePromise& p = h.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::Seconds:
                p.remaining -= scaledDelta;
                ready = p.remaining <= Time::waitTolerance;
                break;
            case WaitKind::Realtime: ready = realtime + Time::waitTolerance >= p.remaining; break;
            case WaitKind::Signal: ready = p.signal && *p.signal; break;
        }
        if (!ready) continue;
        p.wait = WaitKind::None;
        p.signal.reset();
        h.resume();
    }
    resuming_ = false;
    Sweep();
}

void RoutineScheduler::Sweep() {
    for (Entry& e : entries_) {
        if (e.handle && (e.stopped || e.handle.done())) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return !e.stopped && !e.handle.done(); }));
}

}  // namespace mi

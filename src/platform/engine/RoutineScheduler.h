#pragma once
// Keeps the running routines, resumes those whose wait is over once per frame and ends
// them with their owner.

#include <vector>

#include "platform/engine/Routine.h"

namespace mi {

class Component;
class GameObject;

class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component* owner);
    void StopOwnedByObject(const GameObject* object);
    void StopAll();

    // scaledDelta counts WaitSeconds down; realtime is compared with WaitRealtime deadlines.
    void Resume(double scaledDelta, double realtime);
    size_t Count() const;

private:
    struct Entry {
        uint64_t id;
        const Component* owner;
        Routine::Handle handle;
        bool stopped;
        int startFrame;  // Time::frameCount when it started
    };
    void Sweep();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    bool resuming_ = false;
    int starting_ = 0;  // routines running their first part right now (a start may nest)
};

}  // namespace mi

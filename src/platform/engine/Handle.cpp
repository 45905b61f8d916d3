/*
 * Hands out slots of one process-wide table to objects and answers lookups by comparing
 * generations, so an id from a slot's earlier use finds nothing.
 */
#include "platform/engine/Handle.h"

#include <vector>

namespace mi::handles {
namespace {

struct Slot {
    GameObject* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero id never resolves
    std::vector<uint32_t> free;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

ObjectId Register(GameObject* obj) {
    Table& t = table();
    uint32_t index;
    // A freed slot is reused, last freed first, and already carries its raised generation.
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = obj;
    return {index, t.slots[index].generation};
}

void Release(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) return;
    Slot& s = t.slots[id.index];
    s.object = nullptr;
    // Id {3, 1} goes stale once slot 3 moves to generation 2. A wrap to 0 is skipped, as 0 marks
    // an id that names nothing.
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(id.index);
}

GameObject* Resolve(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace mi::handles

/*
 * Keeps the process-wide table that turns a slot and a generation back into an object.
 * Construction takes a slot and raises its generation, destruction empties the slot and offers it
 * for reuse, and Resolve returns the object only when the generation still matches.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace engine {

namespace {
struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct Registry {
    std::vector<SlotEntry> slots;
    std::vector<uint32_t> freeSlots;
    int live = 0;
};

Registry& Objects() {
    static Registry registry;
    return registry;
}
}  // namespace

Object::Object() {
    Registry& r = Objects();
    if (r.freeSlots.empty()) {
        _slot = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    } else {
        _slot = r.freeSlots.back();
        r.freeSlots.pop_back();
    }
    SlotEntry& s = r.slots[_slot];
    // This makes old handles fail after reuse: a Ref to slot 5, generation 1 resolves to null once
    // a new object holds slot 5 as generation 2.
    s.generation += 1;
    if (s.generation == 0) s.generation = 1;  // 0 marks an empty handle
    s.object = this;
    _generation = s.generation;
    ++r.live;
}

Object::~Object() {
    Registry& r = Objects();
    assert(_slot < r.slots.size() && r.slots[_slot].object == this);
    // The generation stays as it is until reuse; meanwhile the null pointer makes old handles read
    // as null.
    r.slots[_slot].object = nullptr;
    r.freeSlots.push_back(_slot);
    --r.live;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    const Registry& r = Objects();
    if (slot >= r.slots.size()) return nullptr;
    const SlotEntry& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

int Object::LiveCount() { return Objects().live; }

}  // namespace engine

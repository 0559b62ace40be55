#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct SlotTable {
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    uint64_t nextInstanceId = 0;
};

// Scene objects live on the main thread only, so the table needs no lock.
SlotTable& Table() {
    static SlotTable table;
    return table;
}

} // namespace

Object::Object() {
    SlotTable& t = Table();
    _instanceId = ++t.nextInstanceId;
    if (!t.freeSlots.empty()) {
        _slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        _slot = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[_slot].object = this;
    _generation = t.slots[_slot].generation;
}

Object::~Object() {
    SlotTable& t = Table();
    auto& slot = t.slots[_slot];
    slot.object = nullptr;
    ++slot.generation;  // every handle to this slot now reads as none
    t.freeSlots.push_back(_slot);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    const SlotTable& t = Table();
    if (slot >= t.slots.size()) return nullptr;
    const auto& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

} // namespace engine

#include "engine/core/Object.h"

#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The objects and their generations in two arrays: handle checks read only the generations.
struct SlotTable {
    std::vector<Object*> objects;
    std::vector<uint32_t> generations;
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
        _slot = static_cast<uint32_t>(t.objects.size());
        t.objects.push_back(nullptr);
        t.generations.push_back(1);
        _slotGenerations = t.generations.data();
        _slotCount = static_cast<uint32_t>(t.generations.size());
    }
    t.objects[_slot] = this;
    _generation = t.generations[_slot];
}

Object::~Object() {
    SlotTable& t = Table();
    t.objects[_slot] = nullptr;
    ++t.generations[_slot];  // every handle to this slot now reads as none
    t.freeSlots.push_back(_slot);
}

// Sanitized builds keep the ordinary allocator (ObjectMemory is null there), so a use after free is found.
void* Object::operator new(std::size_t size) {
    if (BlockPool* pool = Runtime::ObjectMemory()) return pool->Allocate(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    return ::operator new(size);
}

void* Object::operator new(std::size_t size, std::align_val_t align) {
    if (BlockPool* pool = Runtime::ObjectMemory()) return pool->Allocate(size, static_cast<std::size_t>(align));
    return ::operator new(size, align);
}

void Object::operator delete(void* piece, std::size_t size) noexcept {
    if (BlockPool::Enabled()) BlockPool::FreeAnywhere(piece, size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    else ::operator delete(piece, size);
}

void Object::operator delete(void* piece, std::size_t size, std::align_val_t align) noexcept {
    if (BlockPool::Enabled()) BlockPool::FreeAnywhere(piece, size, static_cast<std::size_t>(align));
    else ::operator delete(piece, size, align);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    return IsAlive(slot, generation) ? Table().objects[slot] : nullptr;
}

} // namespace engine

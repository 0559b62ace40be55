#pragma once
// Base of everything that lives in the scene (objects and components). Each one owns a slot in a
// generation-checked table so that weak handles can tell when it has been destroyed.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects and components come from the scene objects' block pool (BlockPool::ForObjects), so that a
    // unit's pieces sit together; the deleting destructor hands back the size of the whole object.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* piece, std::size_t size) noexcept;
    static void operator delete(void* piece, std::size_t size, std::align_val_t align) noexcept;

    /// Unique for the life of the process; never reused.
    uint64_t InstanceId() const { return _instanceId; }
    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }

    /// Resolves a (slot, generation) pair; null once the object behind it is gone.
    static Object* Resolve(uint32_t slot, uint32_t generation);
    /// Whether the object behind a (slot, generation) pair still lives. Reads only the table's generations,
    /// four bytes a slot, so handles checked every frame share few cache lines.
    static bool IsAlive(uint32_t slot, uint32_t generation) {
        return slot < _slotCount && _slotGenerations[slot] == generation;
    }

protected:
    Object();

private:
    // The slot table's generations (kept by Object.cpp; a slot's generation moves on when its object goes).
    static inline const uint32_t* _slotGenerations = nullptr;
    static inline uint32_t _slotCount = 0;

    uint64_t _instanceId;
    uint32_t _slot;
    uint32_t _generation;
};

} // namespace engine

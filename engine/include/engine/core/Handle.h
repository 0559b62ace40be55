#pragma once
// Weak reference to a scene object or component. Reads as none (Get() == nullptr) once its target
// is destroyed; the check is a generation comparison, so a reused slot never aliases a new object.
// Game code keeps references to other scene objects only through these.
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    Handle(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr) {
        if (target == nullptr) {
            _ptr = nullptr;
            _slot = UINT32_MAX;
            _generation = 0;
            return;
        }
        _ptr = target;
        const Object* base = target;
        _slot = base->Slot();
        _generation = base->Generation();
    }

    /// The target, or null when there is none or it has been destroyed.
    T* Get() const {
        if (_ptr == nullptr) return nullptr;
        return Object::IsAlive(_slot, _generation) ? _ptr : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }

    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* _ptr = nullptr;
    uint32_t _slot = UINT32_MAX;
    uint32_t _generation = 0;
};

} // namespace engine

#pragma once
// One hook slot of the SDK core: holds a single operation; a second module of the same kind replaces the first.
// The filling module's identity is kept, so that a module that goes takes its operation with it and the core
// never calls into a destroyed module.
#include <functional>
#include <utility>

template <class Signature>
class PexilHook {
public:
    using Function = std::function<Signature>;

    void Set(const void* owner, Function function) {
        _owner = owner;
        _function = std::move(function);
    }
    /// Empties the slot when `owner` filled it.
    void Clear(const void* owner) {
        if (_owner != owner) return;
        _owner = nullptr;
        _function = nullptr;
    }
    void Reset() { Set(nullptr, nullptr); }
    explicit operator bool() const { return static_cast<bool>(_function); }
    /// The operation (a copy, so that it may replace the slot while it runs).
    Function Get() const { return _function; }

private:
    const void* _owner = nullptr;
    Function _function;
};

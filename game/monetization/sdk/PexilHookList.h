#pragma once
// A list hook slot of the SDK core: every registration in registration order. A module that goes removes its
// own entries.
#include <functional>
#include <utility>
#include <vector>

template <class Signature>
class PexilHookList {
public:
    using Function = std::function<Signature>;

    void Add(const void* owner, Function function) { _entries.push_back({owner, std::move(function)}); }
    void RemoveOwner(const void* owner) {
        std::erase_if(_entries, [owner](const Entry& e) { return e.owner == owner; });
    }
    void Reset() { _entries.clear(); }
    std::size_t Size() const { return _entries.size(); }
    /// The non-empty operations as they stand now (a copy: a call may register or remove entries).
    std::vector<Function> Functions() const {
        std::vector<Function> out;
        for (const Entry& e : _entries)
            if (e.function) out.push_back(e.function);
        return out;
    }

private:
    struct Entry {
        const void* owner;
        Function function;
    };
    std::vector<Entry> _entries;
};

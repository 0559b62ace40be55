#pragma once
// Typed multicast events. Handlers run in subscription order. A raise runs the handler list as it
// stood when the raise began: handlers may unsubscribe themselves or others and subscribe new ones
// during it; those removed during the raise still run in it, those added wait for the next raise.
//
// A scene object or component subscribes bound to itself: `event.Subscribe(*this, handler)`. The handler
// runs only while its owner exists (so it may use `this` freely) and is dropped once the owner is gone; the
// returned token or UnsubscribeOwner removes it earlier. Only listeners that are not scene objects and
// outlive the event (engine facilities, one-shot operations, tests) subscribe without an owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Identifies one subscription; 0 is never a valid token.
using EventToken = uint64_t;

namespace detail {
inline EventToken NextEventToken() {
    static EventToken next = 0;
    return ++next;
}
} // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a handler bound to `owner`: it runs only while the owner exists and is dropped once it is gone.
    EventToken Subscribe(const Object& owner, Handler handler) {
        auto entry = Add(std::move(handler));
        entry->bound = true;
        entry->ownerSlot = owner.Slot();
        entry->ownerGeneration = owner.Generation();
        return entry->token;
    }
    /// Adds a handler of a listener that is not a scene object and outlives the event.
    EventToken Subscribe(Handler handler) { return Add(std::move(handler))->token; }

    /// Removes one subscription. Returns false when the token is unknown (already removed).
    bool Unsubscribe(EventToken token) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->token == token) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }
    /// Removes every subscription bound to this owner.
    void UnsubscribeOwner(const Object* owner) {
        if (owner == nullptr) return;
        const uint32_t slot = owner->Slot(), generation = owner->Generation();
        std::erase_if(_entries, [slot, generation](const auto& e) {
            return e->bound && e->ownerSlot == slot && e->ownerGeneration == generation;
        });
    }
    void Clear() { _entries.clear(); }

    bool HasListeners() const { return ListenerCount() > 0; }
    /// Handlers that would run (those of owners already gone do not count).
    size_t ListenerCount() const {
        size_t count = 0;
        for (const auto& e : _entries)
            if (!e->OwnerGone()) ++count;
        return count;
    }

    /// Calls every handler of the list as it stands now, in subscription order; a handler whose owner is gone
    /// (also one destroyed by an earlier handler of this raise) is skipped.
    void Raise(Args... args) const {
        DropGone();
        if (_entries.empty()) return;
        if (_entries.size() == 1) {
            // Keep the entry alive in case the handler unsubscribes itself.
            std::shared_ptr<Entry> only = _entries.front();
            only->handler(args...);
            return;
        }
        std::vector<std::shared_ptr<Entry>> snapshot(_entries);
        for (const auto& e : snapshot)
            if (!e->OwnerGone()) e->handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        EventToken token = 0;
        bool bound = false;  // bound to an owner, named by its slot and generation
        uint32_t ownerSlot = 0;
        uint32_t ownerGeneration = 0;
        Handler handler;

        bool OwnerGone() const { return bound && Object::Resolve(ownerSlot, ownerGeneration) == nullptr; }
    };

    std::shared_ptr<Entry> Add(Handler handler) {
        DropGone();
        auto entry = std::make_shared<Entry>();
        entry->token = detail::NextEventToken();
        entry->handler = std::move(handler);
        _entries.push_back(entry);
        return entry;
    }
    // The handlers of owners that are gone go with them (and what they captured is freed).
    void DropGone() const {
        std::erase_if(_entries, [](const auto& e) { return e->OwnerGone(); });
    }

    // Mutable: a raise drops the handlers of owners that are gone.
    mutable std::vector<std::shared_ptr<Entry>> _entries;
};

} // namespace engine

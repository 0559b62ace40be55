#pragma once
// Typed multicast events. Handlers run in subscription order. A raise runs the handler list as it
// stood when the raise began: handlers may unsubscribe themselves or others and subscribe new ones
// during it; those removed during the raise still run in it, those added wait for the next raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

    /// Adds a handler; `owner` (optional) lets every handler of one owner be removed at once.
    EventToken Subscribe(Handler handler, const void* owner = nullptr) {
        auto entry = std::make_shared<Entry>();
        entry->token = detail::NextEventToken();
        entry->owner = owner;
        entry->handler = std::move(handler);
        _entries.push_back(std::move(entry));
        return _entries.back()->token;
    }
    EventToken operator+=(Handler handler) { return Subscribe(std::move(handler)); }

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
    /// Removes every subscription made with this owner.
    void UnsubscribeOwner(const void* owner) {
        if (owner == nullptr) return;
        std::erase_if(_entries, [owner](const auto& e) { return e->owner == owner; });
    }
    void Clear() { _entries.clear(); }

    bool HasListeners() const { return !_entries.empty(); }
    size_t ListenerCount() const { return _entries.size(); }

    /// Calls every handler of the list as it stands now, in subscription order.
    void Raise(Args... args) const {
        if (_entries.empty()) return;
        if (_entries.size() == 1) {
            // Keep the entry alive in case the handler unsubscribes itself.
            std::shared_ptr<Entry> only = _entries.front();
            only->handler(args...);
            return;
        }
        std::vector<std::shared_ptr<Entry>> snapshot(_entries);
        for (const auto& e : snapshot) e->handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        EventToken token = 0;
        const void* owner = nullptr;
        Handler handler;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
};

} // namespace engine

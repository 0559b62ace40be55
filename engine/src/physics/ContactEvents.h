#pragma once
// Trigger pairs and touching pairs from one physics step to the next, and the queue of the
// notifications they cause. Notifications go out in the order queued; anything queued while the
// queue is being delivered (a handler disabling a collider) goes out in the same delivery.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {

struct PairKey {
    uint64_t a = 0;  // lower collider instance id
    uint64_t b = 0;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

struct TriggerPair {
    PairKey key;
    Handle<Collider> first;  // the collider with id key.a
    Handle<Collider> second;
};

/// One new solid contact, seen from both sides.
struct ContactPair {
    PairKey key;
    Handle<Collider> first;
    Handle<Collider> second;
    Collision forFirst;   // what the first collider's object receives
    Collision forSecond;
};

class ContactEvents {
public:
    /// The trigger pairs overlapping after this step (any order, no duplicates): queues exits for
    /// pairs that ended, then enters for new ones, each group in pair order.
    void UpdateTriggers(std::vector<TriggerPair>& found);
    /// The solid pairs touching after this step: queues enters for those not touching before.
    void UpdateContacts(std::vector<ContactPair>& found);
    /// A collider left the world: its trigger pairs end (exits queued) and its contacts are forgotten.
    void ColliderRemoved(uint64_t id);
    /// Delivers everything queued; a nested call (from a handler) leaves the work to the outer one.
    void Dispatch();
    bool Dispatching() const { return _dispatching; }
    size_t TriggerPairCount() const { return _triggers.size(); }

private:
    struct Pending {
        enum class Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
        TriggerPair pair;
        ContactPair contact;
    };

    std::vector<TriggerPair> _triggers;  // sorted by key
    std::vector<PairKey> _touching;      // sorted
    std::deque<Pending> _queue;
    bool _dispatching = false;
};

} // namespace engine

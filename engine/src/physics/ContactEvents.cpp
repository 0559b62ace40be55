/*
 * Compares the pairs found by each physics step with those kept from the step before, and turns
 * the differences into enter and exit notifications. The two updates only queue them; Dispatch
 * sends them through PhysicsDispatch to handlers, which may change the world and so come back into
 * ColliderRemoved and Dispatch. Pairs are matched by collider id, while the colliders are held by
 * handles that are resolved again before each side is told.
 */
#include "physics/ContactEvents.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "physics/PhysicsDispatch.h"

namespace engine {

// Walks both lists, sorted by key, side by side. With old pairs (1,2), (1,5) and found pairs
// (1,5), (2,3), the first exits, (1,5) goes on silently and (2,3) enters. A duplicate in the found
// list would be taken for a second enter.
void ContactEvents::UpdateTriggers(std::vector<TriggerPair>& found) {
    std::sort(found.begin(), found.end(), [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
    std::vector<TriggerPair> entered;
    size_t i = 0, j = 0;
    while (i < _triggers.size() || j < found.size()) {
        if (j == found.size() || (i < _triggers.size() && _triggers[i].key < found[j].key)) {
            _queue.push_back({Pending::Kind::TriggerExit, _triggers[i], {}});
            ++i;
        } else if (i == _triggers.size() || found[j].key < _triggers[i].key) {
            entered.push_back(found[j]);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    for (auto& p : entered) _queue.push_back({Pending::Kind::TriggerEnter, p, {}});
    _triggers.swap(found);
}

void ContactEvents::UpdateContacts(std::vector<ContactPair>& found) {
    std::sort(found.begin(), found.end(), [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    std::vector<PairKey> now;
    now.reserve(found.size());
    for (auto& c : found) {
        now.push_back(c.key);
        // _touching still holds the previous step's keys here. The key was copied to the new list
        // first, because the pair itself is moved into the queue.
        if (!std::binary_search(_touching.begin(), _touching.end(), c.key))
            _queue.push_back({Pending::Kind::CollisionEnter, {}, std::move(c)});
    }
    _touching.swap(now);
}

// Erasing keeps the order of both lists, which the merge and the binary search of the next step
// rely on.
void ContactEvents::ColliderRemoved(uint64_t id) {
    for (auto it = _triggers.begin(); it != _triggers.end();) {
        if (it->key.a == id || it->key.b == id) {
            _queue.push_back({Pending::Kind::TriggerExit, *it, {}});
            it = _triggers.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(_touching, [id](const PairKey& k) { return k.a == id || k.b == id; });
    Dispatch();
}

void ContactEvents::Dispatch() {
    if (_dispatching) return;
    _dispatching = true;
    while (!_queue.empty()) {
        // Taken off the queue before its handlers run, as they may append to it.
        Pending p = std::move(_queue.front());
        _queue.pop_front();
        if (p.kind == Pending::Kind::CollisionEnter) {
            // Each side is checked again: the first handler may have destroyed the other collider.
            if (Collider* a = p.contact.first.Get(); a != nullptr && p.contact.second.Get() != nullptr)
                PhysicsDispatch::CollisionEnter(a->GetGameObject(), p.contact.forFirst);
            if (Collider* b = p.contact.second.Get(); b != nullptr && p.contact.first.Get() != nullptr)
                PhysicsDispatch::CollisionEnter(b->GetGameObject(), p.contact.forSecond);
            continue;
        }
        bool enter = p.kind == Pending::Kind::TriggerEnter;
        Collider* a = p.pair.first.Get();
        Collider* b = p.pair.second.Get();
        if (a != nullptr && b != nullptr) {
            if (enter) PhysicsDispatch::TriggerEnter(a->GetGameObject(), *b);
            else PhysicsDispatch::TriggerExit(a->GetGameObject(), *b);
        }
        // Resolved a second time, because the first object's handlers may have destroyed either
        // collider.
        a = p.pair.first.Get();
        b = p.pair.second.Get();
        if (a != nullptr && b != nullptr) {
            if (enter) PhysicsDispatch::TriggerEnter(b->GetGameObject(), *a);
            else PhysicsDispatch::TriggerExit(b->GetGameObject(), *a);
        }
    }
    _dispatching = false;
}

} // namespace engine

/*
 * Delivers a notification to the components of an object by walking a snapshot of handles and
 * calling those that still resolve, have been created and are not about to be destroyed.
 */
#include "physics/PhysicsDispatch.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine {
namespace {

template <class F>
void ForEachComponent(GameObject& target, F&& call) {
    // Handlers may add or remove components, which would break a loop running over the object's
    // own list.
    std::vector<Handle<Component>> snapshot;
    snapshot.reserve(target.Components().size());
    for (const auto& c : target.Components()) snapshot.emplace_back(c.get());
    for (auto& h : snapshot) {
        Component* c = h.Get();
        if (c != nullptr) call(*c);
    }
}

} // namespace

void PhysicsDispatch::TriggerEnter(GameObject& target, Collider& other) {
    // The reference alone cannot tell whether an earlier handler destroyed the other collider; the
    // handle is asked before each call.
    Handle<Collider> keep(&other);
    ForEachComponent(target, [&](Component& c) {
        if (!c._created || c._destroyPending || keep.Get() == nullptr) return;
        c.OnTriggerEnter(other);
    });
}

void PhysicsDispatch::TriggerExit(GameObject& target, Collider& other) {
    Handle<Collider> keep(&other);
    ForEachComponent(target, [&](Component& c) {
        if (!c._created || c._destroyPending || keep.Get() == nullptr) return;
        c.OnTriggerExit(other);
    });
}

void PhysicsDispatch::CollisionEnter(GameObject& target, const Collision& collision) {
    ForEachComponent(target, [&](Component& c) {
        if (!c._created || c._destroyPending) return;
        c.OnCollisionEnter(collision);
    });
}

} // namespace engine

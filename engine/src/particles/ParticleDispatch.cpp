/*
 * Delivers particle events to the created components of a game object. Both entry points take a
 * snapshot of handles first and resolve each one just before its call, so a component destroyed by
 * an earlier receiver is skipped.
 */
#include "engine/particles/ParticleDispatch.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Handles, since a receiver may destroy its own object or add components.
std::vector<Handle<Component>> Receivers(GameObject& object) {
    std::vector<Handle<Component>> out;
    for (const auto& c : object.Components())
        if (c->IsCreated()) out.emplace_back(c.get());
    return out;
}

} // namespace

void ParticleDispatch::Stopped(GameObject& object) {
    for (auto& h : Receivers(object))
        if (Component* c = h.Get()) c->OnParticleSystemStopped();
}

void ParticleDispatch::Collision(GameObject& particlesObject, GameObject& other) {
    Handle<GameObject> otherHandle(&other);
    for (auto& h : Receivers(particlesObject)) {
        // Resolved again on each pass, because a receiver may destroy the other object; the
        // receivers after it then get no call.
        GameObject* o = otherHandle.Get();
        if (o == nullptr) return;
        if (Component* c = h.Get()) c->OnParticleCollision(*o);
    }
}

} // namespace engine

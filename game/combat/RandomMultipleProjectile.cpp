/*
 * Scatters the pellets of a spread and replays one shared impact effect on each hit. OnCreate
 * records the pellets' local positions once, and PlacePellet offsets from those records, so the
 * jitter does not build up from shot to shot.
 */
#include "combat/RandomMultipleProjectile.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"

void RandomMultipleProjectile::OnCreate() {
    MultipleProjectile::OnCreate();
    _startPositions.clear();
    for (const auto& handle : bucks) {
        engine::GameObject* pellet = handle.Get();
        // A missing pellet still gets an entry, which keeps the indices in step with bucks.
        _startPositions.push_back(pellet != nullptr ? pellet->GetTransform().LocalPosition() : engine::Vector3::Zero());
    }
    // One slot per pellet.
    _hitBuffer.assign(std::max<size_t>(1, bucks.size()), nullptr);
}

void RandomMultipleProjectile::PlacePellet(size_t index, engine::Transform& pellet) {
    engine::Vector3 start = index < _startPositions.size() ? _startPositions[index] : engine::Vector3::Zero();
    pellet.SetLocalPosition(start + engine::Random::InsideUnitSphere() * buckRandomness);
}

void RandomMultipleProjectile::HitCollider(engine::Collider& collider) {
    if (engine::ParticleSystem* effect = impactParticle.Get()) {
        engine::GameObject& object = effect->GetGameObject();
        // Switching the object off, moving it and switching it on again restarts the effect at the
        // new place; a later hit takes it over from an earlier one.
        object.SetActive(false);
        object.GetTransform().SetPosition(collider.GetTransform().Position());
        object.SetActive(true);
        effect->Play();
    }
    DealDamage(collider, GetTransform().Forward());
}

/*
 * Scatters pooled collectables around a spawn point, either by a physics impulse or by a tweened
 * jump. Both Execute versions read the spawn position once, then take objects from the pool one at
 * a time and set each moving as soon as it is taken. The returned list holds just the objects the
 * pool gave, so it can be shorter than the amount asked for. The jump version also switches each
 * collider off for the flight.
 */
#include "world/ResourceSpawnBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/utilities/MathHelpers.h"

engine::Transform& ResourceSpawnBehaviour::SpawnTransform() const {
    // Without a spawn point the component's own transform is used, so the result is a valid
    // reference either way.
    return spawnPoint.Get() != nullptr ? *spawnPoint.Get() : GetTransform();
}

std::vector<Collectable*> ResourceSpawnExplodeWithForce::Execute(int amount, Pool<Collectable>& pool) {
    std::vector<Collectable*> spawned;
    const engine::Vector3 at = SpawnTransform().Position();
    for (int i = 0; i < amount; ++i) {
        Collectable* collectable = pool.GetNextObject(at, engine::Quaternion::Identity());
        if (collectable == nullptr) continue;
        spawned.push_back(collectable);
        if (auto* body = collectable->GetComponent<engine::Rigidbody>()) {
            // Made dynamic before the impulse, because forces do not move a kinematic body.
            body->SetKinematic(false);
            const float r = minMaxExplodeForce.GetRandomInRange();
            const engine::Vector3 u = engine::Random::InsideUnitSphere();
            // The upward part is the full r while the sideways parts are scaled by a point in the
            // unit sphere, so with a positive r the push never points flatter than 45 degrees.
            // With r = 0.05 and u = (0.6, 0.3, -0.2) the impulse is (0.03, 0.05, -0.01); u.y is
            // not used.
            body->AddForce({r * u.x, r, r * u.z}, engine::ForceMode::Impulse);
        }
    }
    return spawned;
}

std::vector<Collectable*> ResourceSpawnExplodeWithTween::Execute(int amount, Pool<Collectable>& pool) {
    std::vector<Collectable*> spawned;
    const engine::Vector3 at = SpawnTransform().Position();
    for (int i = 0; i < amount; ++i) {
        Collectable* collectable = pool.GetNextObject(at, engine::Quaternion::Identity());
        if (collectable == nullptr) continue;
        spawned.push_back(collectable);
        engine::Vector3 end = Zubaris::Utilities::MathHelpers::GetRandomPositionFromPartialDonut(
            at, 0.0f, 360.0f, minMaxRadius.min, minMaxRadius.max);
        // The landing height comes from this component's transform, not from the spawn point, so a
        // raised spawn point still drops its collectables at this object's level.
        end.y = GetTransform().Position().y + finalPositionYOffset;
        // The tween callback holds a handle and not a pointer, since the collectable may be gone
        // before the jump ends.
        engine::Handle<engine::Collider> collider(collectable->Collider());
        if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
        engine::Tweens::Jump(collectable->GetTransform(), end, jumpPower, 1, jumpDuration)
            .SetEase(engine::Ease::Linear)
            .OnComplete([collider] {
                if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
            });
    }
    return spawned;
}

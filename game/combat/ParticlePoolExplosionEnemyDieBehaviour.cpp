/*
 * Spawns a pooled effect at the unit's position when a particle manager exists, then reports the
 * death complete in the same call.
 */
#include "combat/ParticlePoolExplosionEnemyDieBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/utilities/ParticleManager.h"

void ParticlePoolExplosionEnemyDieBehaviour::ExecuteDeath(std::function<void()> onCompletedDying) {
    if (auto* particles = Zubaris::Utilities::ParticleManager::Instance())
        particles->Spawn(dieParticleType, GetTransform().Position());
    if (onCompletedDying) onCompletedDying();
}

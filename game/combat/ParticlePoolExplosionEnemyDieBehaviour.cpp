#include "combat/ParticlePoolExplosionEnemyDieBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ParticlePoolExplosionEnemyDieBehaviour::ExecuteDeath(std::function<void()> onCompletedDying) {
    if (dieParticleType != ParticleType::None && effectSpawner) effectSpawner(dieParticleType, GetTransform().Position());
    if (onCompletedDying) onCompletedDying();
}

/*
 * Plays the unit's own effect, if set, and reports the death complete without waiting for it.
 */
#include "combat/ParticleExplosionEnemyDieBehaviour.h"

#include "engine/particles/ParticleSystem.h"

void ParticleExplosionEnemyDieBehaviour::ExecuteDeath(std::function<void()> onCompletedDying) {
    if (engine::ParticleSystem* particle = particleSystem.Get()) particle->Play();
    if (onCompletedDying) onCompletedDying();
}

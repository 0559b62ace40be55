#pragma once
// A death in a burst: a pooled effect at the unit (none for `None`), and the body is removed at once.
#include "combat/EnemyDieBehaviour.h"
#include "engine/math/Vector3.h"
#include "foundation/ParticleType.h"

class ParticlePoolExplosionEnemyDieBehaviour : public EnemyDieBehaviour {
public:
    ParticleType dieParticleType = ParticleType::None;

    /// The pooled effects' entry point (the particle work's): the type and where it plays.
    static inline std::function<void(ParticleType, engine::Vector3)> effectSpawner;

    void ExecuteDeath(std::function<void()> onCompletedDying) override;
};

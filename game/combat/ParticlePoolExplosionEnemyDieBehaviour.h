#pragma once
// A death in a burst: a pooled effect at the unit (none for `None`), and the body is removed at once.
#include "combat/EnemyDieBehaviour.h"
#include "engine/math/Vector3.h"
#include "foundation/ParticleType.h"

class ParticlePoolExplosionEnemyDieBehaviour : public EnemyDieBehaviour {
public:
    ParticleType dieParticleType = ParticleType::None;

    void ExecuteDeath(std::function<void()> onCompletedDying) override;
};

#pragma once
// A death in a burst of the unit's own effect: it plays, and the body may go back to its pool at once.
#include "combat/EnemyDieBehaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
}

class ParticleExplosionEnemyDieBehaviour : public EnemyDieBehaviour {
public:
    engine::Handle<engine::ParticleSystem> particleSystem;

    void ExecuteDeath(std::function<void()> onCompletedDying) override;
};

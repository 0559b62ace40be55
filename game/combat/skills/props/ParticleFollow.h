#pragma once
// A particle effect that follows one healed or poisoned unit. The target is held weakly: a unit that is
// destroyed, or put back in its pool, loses the particle instead of leaving it on a dangling transform.
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
class Transform;
}

struct ParticleFollow {
    engine::Handle<engine::Transform> target;
    engine::Handle<engine::ParticleSystem> particle;
};

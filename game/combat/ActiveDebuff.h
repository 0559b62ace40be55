#pragma once
// One timed effect on an enemy, or one that a projectile applies on a hit. `source` is the object that applies
// it: an enemy takes one debuff per source at a time.
#include "combat/DebuffEffect.h"
#include "foundation/ParticleType.h"

namespace engine {
class Object;
}

struct ActiveDebuff {
    DebuffEffect effectType = DebuffEffect::Immobilization;
    const engine::Object* source = nullptr;
    float duration = 0.0f;  ///< [Units: s] time left once set on an enemy
    ParticleType visualEffect = ParticleType::None;
};

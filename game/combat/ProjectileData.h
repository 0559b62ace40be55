#pragma once
// What a projectile does when it hits, copied into the projectile on each shot.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

struct ProjectileData {
    float damage = 0.0f;               ///< dealt to each damaged object (healed, for a healing shot)
    float speed = 0.0f;                ///< [Units: m/s]
    float travelDistance = 0.0f;       ///< [Units: m] a straight shot is released after this
    std::uint32_t damageLayerMask = 0; ///< layers of objects that take damage
    std::uint32_t collideLayerMask = 0;///< layers the hit test sees
    /// Credited with the damage (a hero, a skill's object or an enemy). Held weakly: a shot still in flight
    /// when its shooter is gone deals its damage without a credit.
    engine::Handle<engine::GameObject> inflictor;

    ProjectileData() = default;
    ProjectileData(float damage_, float speed_, float travelDistance_, std::uint32_t damageLayerMask_,
                   std::uint32_t collideLayerMask_, engine::GameObject* inflictor_)
        : damage(damage_), speed(speed_), travelDistance(travelDistance_), damageLayerMask(damageLayerMask_),
          collideLayerMask(collideLayerMask_), inflictor(inflictor_) {}
};

#pragma once
// The sphere hits of skill props (turret scans, pools, clouds, blasts, the tornado): every damageable in the
// sphere takes the hit once, even when it carries two colliders or a trigger beside its body.
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class GameObject;
}

class SkillAreaHits {
public:
    /// The colliders in the sphere, written to `buffer` (at most `capacity`), one per damageable: a collider
    /// whose health component was already found earlier in the buffer is left out. Returns how many.
    static int Overlap(engine::Vector3 center, float radius, std::uint32_t layers, engine::Collider** buffer,
                       int capacity);
    /// Overlap, then each found health component receives `damage` from `inflictor` along `direction`, hit at
    /// the collider's position. Returns how many were hit.
    static int Damage(engine::Vector3 center, float radius, std::uint32_t layers, engine::Collider** buffer,
                      int capacity, float damage, engine::GameObject* inflictor, engine::Vector3 direction);
};

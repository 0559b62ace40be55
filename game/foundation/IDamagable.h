#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

/// Everything that can be hit.
class IDamagable {
public:
    virtual ~IDamagable() = default;
    virtual float MaxHealth() const = 0;
    virtual float CurrentHealth() const = 0;
    /// `inflictor` may be null (damage from the world).
    virtual void ReceiveDamage(float amount, engine::GameObject* inflictor, engine::Vector3 hit_direction,
                               engine::Vector3 hit_position) = 0;
};

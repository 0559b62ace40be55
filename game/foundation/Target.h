#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

/// A stand-alone health model for test scenes.
class Target : public engine::Component {
public:
    float health = 100.0f;  ///< maximum
    float currentHealth = 0.0f;

    virtual void ReceiveDamage(float damage, engine::Vector3 dir);
    /// Clamped to [0, health]; at or below 0.001 gives 0.
    virtual void SetCurrentHealth(float value);
    virtual void Heal(float amount);
    virtual void OnDeath() {}
    virtual void OnResurrected() {}

protected:
    void OnCreate() override { SetCurrentHealth(health); }
};

#pragma once
#include "foundation/Damageable.h"
#include "foundation/IAreaLoadable.h"

/// Health that regenerates after a cooldown without damage, and catches up on the regeneration it
/// missed while its world area was unloaded. The hero's health derives from it.
class AutoHealingDamageable : public Damageable, public IAreaLoadable {
public:
    float healCooldown = 3.0f;  ///< [Units: s] without damage before regeneration starts
    float healSpeed = 5.0f;     ///< [Units: health/s]
    float cooldownTimer = 0.0f;
    float unloadedTime = 0.0f;  ///< game time when the area was unloaded; 0 = not unloaded
    /// Set while the owner is dead: no regeneration, so no self-resurrection either.
    bool pauseHealingFlag = false;
    float autoHealingMultiplier = 1.0f;

    void SetAutoHealingMultiplier(float newMult) { autoHealingMultiplier = newMult; }

    /// The base damage, then the cooldown restarts (also when the damage was ignored).
    void ReceiveDamage(float amount, engine::GameObject* inflictor, engine::Vector3 hit_direction,
                       engine::Vector3 hit_position) override;

    void LoadableInitialize() override;
    void OnAreaLoaded() override;
    void OnAreaUnloaded() override;

protected:
    void Update() override;
};

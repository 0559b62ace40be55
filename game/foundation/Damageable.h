#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "foundation/IDamagable.h"
#include "foundation/StatsController.h"
#include "foundation/DamageableHealthBar.h"

/// The health of heroes, enemies and resource nodes. The maximum comes from the object's MaxHealth
/// stat; health stays within [0, max], and anything at or below 0.001 counts as 0.
class Damageable : public engine::Component, public IDamagable {
public:
    static constexpr float DeathThreshold = 0.001f;

    engine::Event<> OnHealed;
    /// Raised on every hit that leaves the health at 0, also on an object already at 0: owners that
    /// must die once guard against it.
    engine::Event<> OnDeath;
    engine::Event<> OnHealedFromDeath;
    /// Amount, hit position, hit direction, inflictor (position first, unlike ReceiveDamage).
    engine::Event<float, engine::Vector3, engine::Vector3, engine::GameObject*> OnReceivedDamage;

    /// Optional health bar, set to current / maximum after every change.
    engine::Handle<DamageableHealthBar> healthBar;
    /// While set, damage is ignored.
    bool preventDamageFlag = false;

    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    Kelvo::StatsController::StatsController* GetStatsController() const { return _statsController.Get(); }

    /// Maximum from the MaxHealth stat, then full health.
    void ResetHealth();
    /// Below 0 gives 0, above the maximum the maximum, at or below 0.001 gives 0.
    virtual void SetCurrentHealth(float newHealth);
    /// Subtracts, announces the full amount, and dies at 0. Ignored while preventDamageFlag is set.
    void ReceiveDamage(float amount, engine::GameObject* inflictor, engine::Vector3 hit_direction,
                       engine::Vector3 hit_position) override;
    /// At 0 health: nothing unless doResurrect, which resurrects first. Then adds (up to the maximum),
    /// raises OnHealed and, with showIndicator, shows "+amount" in green above the object.
    virtual void Heal(float healAmount, bool doResurrect, bool showIndicator);
    void HealToMax() { Heal(_maxHealth, true, false); }
    void HealPercentage(float healPerc) { Heal(_maxHealth * healPerc, true, false); }
    virtual void Die();
    virtual void Resurrect();

protected:
    void OnCreate() override;

private:
    float _maxHealth = 0.0f;
    float _currentHealth = 0.0f;
    engine::Handle<Kelvo::StatsController::StatsController> _statsController;
};

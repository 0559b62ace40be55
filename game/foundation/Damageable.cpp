/*
 * Holds an object's health and announces its changes. Damage, healing and resets all store their
 * result through SetCurrentHealth, which applies the limits and updates the bar, so the maximum
 * must be set before a health value is. ReceiveDamage raises its event first and Die second.
 */
#include "foundation/Damageable.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "foundation/utilities/FlyingMessageManager.h"
#include "foundation/utilities/NumberText.h"

using Kelvo::StatsController::StatsController;
using Kelvo::StatsController::StatType;

void Damageable::OnCreate() {
    _statsController = GetComponent<StatsController>();
    ResetHealth();
}

void Damageable::ResetHealth() {
    // Looked up again when missing, for stats added after this component.
    if (_statsController.Get() == nullptr) _statsController = GetComponent<StatsController>();
    StatsController* stats = _statsController.Get();
    const Kelvo::StatsController::Stat* stat = stats != nullptr ? stats->GetStatByType(StatType::MaxHealth) : nullptr;
    if (stat == nullptr) {
        // The earlier maximum is kept; on a new object that is 0, which makes the health 0 too.
        engine::Log::Error("Damageable on " + GetGameObject().Name() + " has no MaxHealth stat; its maximum stays " +
                           Zubaris::Utilities::NumberText::Float(_maxHealth));
    } else {
        _maxHealth = stat->Value();
    }
    SetCurrentHealth(_maxHealth);
}

void Damageable::SetCurrentHealth(float newHealth) {
    // NaN needs its own test, because comparisons with it are false and it would slip past both
    // limits.
    if (std::isnan(newHealth) || newHealth < 0.0f) newHealth = 0.0f;
    else if (newHealth > _maxHealth) newHealth = _maxHealth;
    // With a maximum of 100, 120 becomes 100 and 0.0005 becomes exactly 0, the value Heal compares
    // with.
    if (newHealth <= DeathThreshold) newHealth = 0.0f;
    _currentHealth = newHealth;
    if (DamageableHealthBar* bar = healthBar.Get()) bar->Set(_maxHealth > 0.0f ? _currentHealth / _maxHealth : 0.0f);
}

void Damageable::ReceiveDamage(float amount, engine::GameObject* inflictor, engine::Vector3 hit_direction,
                               engine::Vector3 hit_position) {
    if (preventDamageFlag) return;
    if (!std::isfinite(amount)) {
        engine::Log::Error("Damageable on " + GetGameObject().Name() + ": a damage that is not a number is ignored");
        return;
    }
    SetCurrentHealth(_currentHealth - amount);
    OnReceivedDamage.Raise(amount, hit_position, hit_direction, inflictor);
    // Health is read again after the listeners ran, so one that heals the object above the
    // threshold here prevents the death.
    if (_currentHealth <= DeathThreshold) {
        _currentHealth = 0.0f;
        Die();
    }
}

void Damageable::Heal(float healAmount, bool doResurrect, bool showIndicator) {
    if (std::isnan(healAmount)) return;
    if (_currentHealth == 0.0f) {
        if (!doResurrect) return;
        // Listeners of the resurrection still see 0 health; the amount is added afterwards.
        Resurrect();
    }
    SetCurrentHealth(_currentHealth + healAmount);
    OnHealed.Raise();
    if (!showIndicator) return;
    if (auto* messages = Zubaris::Utilities::FlyingMessageManager::Instance()) {
        engine::Vector3 point = GetTransform().Position() + engine::Vector3::Up() + engine::Random::InsideUnitSphere();
        messages->ShowFlyingMessage("+" + Zubaris::Utilities::NumberText::Float(healAmount), point,
                                    engine::Color(0, 1, 0, 1), 0.66f);
    }
}

void Damageable::Die() { OnDeath.Raise(); }

void Damageable::Resurrect() { OnHealedFromDeath.Raise(); }

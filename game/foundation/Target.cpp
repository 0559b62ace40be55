/*
 * Keeps health within its limits and calls the death and resurrection hooks as it reaches or
 * leaves 0.
 */
#include "foundation/Target.h"

#include "engine/math/Mathf.h"

void Target::ReceiveDamage(float damage, engine::Vector3 /*dir*/) {
    SetCurrentHealth(currentHealth - damage);
    if (currentHealth <= 0.001f) OnDeath();
}

void Target::SetCurrentHealth(float value) {
    currentHealth = engine::Mathf::Clamp(value, 0.0f, health);
    if (currentHealth <= 0.001f) currentHealth = 0.0f;
}

void Target::Heal(float amount) {
    // The exact comparison works because SetCurrentHealth snaps tiny remainders to 0.
    if (currentHealth == 0.0f) OnResurrected();
    SetCurrentHealth(currentHealth + amount);
}

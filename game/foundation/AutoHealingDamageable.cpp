/*
 * Heals a little each frame once the damage cooldown has run out, and replaces the frames missed
 * during an unload with one lump heal on load. Unloading disables the component and stamps the
 * time; loading settles cooldown and healing from that stamp.
 */
#include "foundation/AutoHealingDamageable.h"

#include "engine/core/Time.h"

void AutoHealingDamageable::Update() {
    // A pause freezes the cooldown as well as the healing.
    if (pauseHealingFlag) return;
    if (cooldownTimer > 0.0f) {
        cooldownTimer -= engine::Time::DeltaTime();
        if (cooldownTimer < 0.0f) cooldownTimer = 0.0f;
    } else if (CurrentHealth() < MaxHealth()) {
        Heal(engine::Time::DeltaTime() * healSpeed * autoHealingMultiplier, true, false);
    }
}

void AutoHealingDamageable::ReceiveDamage(float amount, engine::GameObject* inflictor, engine::Vector3 hit_direction,
                                          engine::Vector3 hit_position) {
    Damageable::ReceiveDamage(amount, inflictor, hit_direction, hit_position);
    cooldownTimer = healCooldown;
}

void AutoHealingDamageable::LoadableInitialize() { OnAreaUnloaded(); }

void AutoHealingDamageable::OnAreaUnloaded() {
    SetEnabled(false);
    unloadedTime = engine::Time::TimeF();
}

void AutoHealingDamageable::OnAreaLoaded() {
    SetEnabled(true);
    if (unloadedTime > 0.0f) {
        // Time away pays off the cooldown first. With 2 s of cooldown left, 10 s away gives t = 8,
        // which heals 40 at speed 5 and multiplier 1; 0.5 s away gives t = -1.5, so 1.5 s of
        // cooldown remain.
        float t = engine::Time::TimeF() - unloadedTime - cooldownTimer;
        if (t < 0.0f) {
            cooldownTimer = -t;
        } else {
            cooldownTimer = 0.0f;
            // A paused (dead) owner does not catch up: that would resurrect it.
            if (!pauseHealingFlag) Heal(t * healSpeed * autoHealingMultiplier, true, false);
        }
    }
    // Clearing the stamp keeps a repeated load call from healing for the same absence twice.
    unloadedTime = 0.0f;
}

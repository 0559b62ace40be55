#pragma once
// A hero's health: regenerating health whose hits are reduced by the hero's DamageReduction stat, and which
// cannot kill a hero before the first-run sequence is finished.
#include "foundation/AutoHealingDamageable.h"

class CharacterDamageable : public AutoHealingDamageable {
public:
    /// What a hit leaves a hero with while the first-run sequence runs.
    static constexpr float OnBoardingSliver = 0.1f;

    void ReceiveDamage(float amount, engine::GameObject* inflictor, engine::Vector3 hit_direction,
                       engine::Vector3 hit_position) override;
};

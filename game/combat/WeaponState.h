#pragma once
// What a hero weapon is doing between its normal attacks and the hero's skills.

enum class WeaponState : int {
    InCombatIdle = 0,
    Firing = 1,
    UsingSkill = 2,
};

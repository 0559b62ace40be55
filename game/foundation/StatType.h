#pragma once
// The stat model lives in Kelvo::StatsController: StatType, StatModifierType, StatSource,
// StatModifier, Stat and the StatsController component.

namespace Kelvo::StatsController {

/// Kinds of stats; the values are stored in content and saves and are not contiguous.
enum class StatType : int {
    MaxHealth = 0,
    MovementSpeed = 1,
    Acceleration = 2,
    Damage = 3,
    CritChance = 6,
    CritDamageMultiplier = 7,
    DamageReduction = 8,
    ResourceCollectLimit = 9,
    RespawnCooldown = 100,
    UnlockedCharacterSlots = 101,
};

/// True for the values above (content and saves are checked with it).
constexpr bool IsKnownStatType(int value) {
    return (value >= 0 && value <= 3) || (value >= 6 && value <= 9) || value == 100 || value == 101;
}

} // namespace Kelvo::StatsController

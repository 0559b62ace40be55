#pragma once
// Kinds of pooled particle effects. `None` has no pool; callers skip it.

enum class ParticleType : int {
    None = 0,
    RocketExplosion = 1,
    MeleeHit = 2,
    Ice = 3,
    Honey = 4,
    EnergyShieldHit = 5,
    PufBlast = 6,
    TeleporterCharacterParticle = 7,
    TreeHit = 8,
    CrystalHit = 9,
};

constexpr bool IsKnownParticleType(int value) { return value >= 0 && value <= 9; }

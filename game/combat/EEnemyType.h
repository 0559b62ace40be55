#pragma once
// Enemy kinds (sparse values; bosses from 1000). The values are stored in the save (kill counts), so they never
// change.
#include <cstdint>

enum class EEnemyType : std::int32_t {
    Droid = 0,
    MLS = 1,
    Slimy = 10,
    SlimyL2 = 11,
    SlimyLowDamage = 12,
    BeeBlue = 20,
    BeePurple = 21,
    BeeYellow = 22,
    Boggie = 30,
    BoggieL2 = 31,
    Mush = 40,
    MushL2 = 41,
    MutantPlant = 50,
    MutantPlantL2 = 51,
    Planty = 60,
    Apache = 70,
    CrystalCreature = 80,
    Junky = 90,
    ToxicSnake = 100,
    Ghohsty = 110,
    Ellien = 120,
    SpaceScrap = 130,
    Mine = 150,
    TinyBandit = 160,
    RifleArm = 170,
    AlienPorky_Boss = 1000,
    Frog_Boss = 1010,
    Horn_Boss = 1020,
    Nova_Boss = 1030,
    Slime_TEST = 9999,
};

/// Whether `type` is one of the kinds above (a stored value may be anything).
constexpr bool IsKnownEnemyType(EEnemyType type) {
    switch (type) {
    case EEnemyType::Droid: case EEnemyType::MLS: case EEnemyType::Slimy: case EEnemyType::SlimyL2:
    case EEnemyType::SlimyLowDamage: case EEnemyType::BeeBlue: case EEnemyType::BeePurple:
    case EEnemyType::BeeYellow: case EEnemyType::Boggie: case EEnemyType::BoggieL2: case EEnemyType::Mush:
    case EEnemyType::MushL2: case EEnemyType::MutantPlant: case EEnemyType::MutantPlantL2: case EEnemyType::Planty:
    case EEnemyType::Apache: case EEnemyType::CrystalCreature: case EEnemyType::Junky: case EEnemyType::ToxicSnake:
    case EEnemyType::Ghohsty: case EEnemyType::Ellien: case EEnemyType::SpaceScrap: case EEnemyType::Mine:
    case EEnemyType::TinyBandit: case EEnemyType::RifleArm: case EEnemyType::AlienPorky_Boss:
    case EEnemyType::Frog_Boss: case EEnemyType::Horn_Boss: case EEnemyType::Nova_Boss: case EEnemyType::Slime_TEST:
        return true;
    }
    return false;
}

#pragma once
// Kinds of hero weapons and tools. A hero's default weapon and every weapon choice name these.
#include <cstdint>

enum class WeaponType : std::int32_t {
    Chainsaw = 0,
    Pickaxe = 1,
    LaserGun = 2,
    Chainsaw_EnemyKiller = 3,
    Needle = 4,
    StormTrooperGun = 5,
    Spear = 6,
    Pickaxe_EnemyKiller = 7,
    LaserShotgun = 8,
    HologramSword = 9,
    LaserSword = 10,
    RocketHand = 11,
    BombWeapon = 12,
    BubbleGun = 13,
    MachineGun = 14,
    Freezer = 15,
    NinjaStar = 16,
    SupernovaGun = 17,
    Claw = 18,
    SciFiGun = 19,
    LaserBeamWeapon = 20,
    BugGun = 21,
    Bow = 22,
    FlameThrower = 23,
};

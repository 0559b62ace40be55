#pragma once
// Hero types. The values are stored in the save (party slots, roster record), so they never change.
#include <cstdint>

enum class ECharacterType : std::int32_t {
    None = -1,
    SpaceSoldier = 0,
    LogerLuke = 1,
    SpaceDocRosie = 2,
    StarfireShooter = 3,
    SamuRye = 4,
    BulldozerBetty = 5,
    GrannyBuckshot = 6,
    HoloKnight = 7,
    LeoStarwalker = 8,
    RocketRon = 9,
    BoomtimeBob = 10,
    BigbubblePike = 11,
    Aerobot = 12,
    Scientist = 13,
    FreezerKai = 14,
    AstroShuriken = 15,
    HumanoidRobot = 16,
    Wolver = 17,
    ZezoRaza = 18,
    Archer = 19,
    BeeWoman = 20,
    Welder = 21,
};

/// The highest hero type value.
inline constexpr std::int32_t LastCharacterTypeValue = 21;

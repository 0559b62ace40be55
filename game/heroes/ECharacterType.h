#pragma once
// Hero types. The saved party and the roster's record store these values; -1 is an empty slot.

enum class ECharacterType : int {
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

/// How many heroes there are (values 0 to CharacterTypeCount - 1).
inline constexpr int CharacterTypeCount = 22;

constexpr bool IsKnownCharacterType(int value) { return value >= 0 && value < CharacterTypeCount; }

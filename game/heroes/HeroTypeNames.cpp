/*
 * Translates hero types to their names and back through one array indexed by the enum value.
 */
#include "heroes/HeroTypeNames.h"

#include <array>

namespace {
// The order must follow ECharacterType: SamuRye is entry 4 because its value is 4. A forgotten
// name would still compile, shifting later names and leaving an empty one at the end.
constexpr std::array<std::string_view, CharacterTypeCount> Names = {
    "SpaceSoldier",  "LogerLuke",     "SpaceDocRosie", "StarfireShooter", "SamuRye",     "BulldozerBetty",
    "GrannyBuckshot", "HoloKnight",   "LeoStarwalker", "RocketRon",       "BoomtimeBob", "BigbubblePike",
    "Aerobot",       "Scientist",     "FreezerKai",    "AstroShuriken",   "HumanoidRobot", "Wolver",
    "ZezoRaza",      "Archer",        "BeeWoman",      "Welder"};
} // namespace

ECharacterType HeroTypeNames::Find(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<ECharacterType>(i);
    return ECharacterType::None;
}

std::string_view HeroTypeNames::Name(ECharacterType type) {
    int value = static_cast<int>(type);
    return IsKnownCharacterType(value) ? Names[static_cast<size_t>(value)] : std::string_view();
}

std::span<const std::string_view> HeroTypeNames::All() { return Names; }

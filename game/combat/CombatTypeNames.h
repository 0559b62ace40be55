#pragma once
// The content names of the combat enumerations (the enumerator names), for reading content files and for
// log lines. Each table lists names and values in the same order; the resource and particle names are the
// foundation's (FoundationTypeNames).
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "combat/DebuffEffect.h"
#include "combat/EEnemyType.h"
#include "combat/ProjectileType.h"
#include "combat/WeaponType.h"
#include "foundation/CollectableType.h"
#include "foundation/ParticleType.h"

namespace engine {
class ContentReader;
}

class CombatTypeNames {
public:
    static std::span<const std::string_view> EnemyTypeNames();
    static std::span<const std::string_view> ProjectileTypeNames();
    static std::span<const std::string_view> WeaponTypeNames();
    static std::span<const std::string_view> DebuffEffectNames();

    /// The name of a value ("?" plus the number for a value outside the table).
    static std::string Name(EEnemyType type);
    static std::string Name(ProjectileType type);
    static std::string Name(WeaponType type);

    static std::optional<EEnemyType> ParseEnemyType(std::string_view name);
    static std::optional<ProjectileType> ParseProjectileType(std::string_view name);

    /// Reads a required enumeration field of a content object; nullopt (with the reader's error) when the
    /// text is none of the names.
    static std::optional<EEnemyType> ReadEnemyType(engine::ContentReader& reader, const char* field);
    static std::optional<ProjectileType> ReadProjectileType(engine::ContentReader& reader, const char* field);
    static std::optional<WeaponType> ReadWeaponType(engine::ContentReader& reader, const char* field);
    static std::optional<CollectableType> ReadCollectableType(engine::ContentReader& reader, const char* field);
    static std::optional<ParticleType> ReadParticleType(engine::ContentReader& reader, const char* field);
    static std::optional<DebuffEffect> ReadDebuffEffect(engine::ContentReader& reader, const char* field);
};

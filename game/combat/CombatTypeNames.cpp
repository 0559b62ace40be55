/*
 * Translates between combat enumerators and the names used in content files by searching small
 * constant tables. Plain text goes through Find, a field of a content object through Read, and log
 * lines take the opposite way through Name. Resource and particle types have no table here; they
 * use the foundation's lists, where the position in the list is itself the value.
 */
#include "combat/CombatTypeNames.h"

#include <array>

#include "engine/content/ContentReader.h"
#include "foundation/FoundationTypeNames.h"

namespace {

// Position alone ties a name to its value, so a new enumerator goes into both lists at the same
// place and N grows by one. Surplus entries do not compile, but a list that is too short does, and
// its tail is filled with empty names or zero values.
template <class E, size_t N>
struct Table {
    std::array<std::string_view, N> names;
    std::array<E, N> values;

    // The match is exact, including upper and lower case: "Droid" is found, "droid" gives nullopt.
    std::optional<E> Find(std::string_view name) const {
        for (size_t i = 0; i < N; ++i)
            if (names[i] == name) return values[i];
        return std::nullopt;
    }
    // A value that is in no entry still gives printable text, so a log line can show it: one with
    // the number 99 becomes "?99".
    std::string Name(E value) const {
        for (size_t i = 0; i < N; ++i)
            if (values[i] == value) return std::string(names[i]);
        std::string unknown = std::to_string(static_cast<int>(value));
        unknown.insert(unknown.begin(), '?');
        return unknown;
    }
    // The reader returns a position in names, not an enumerator's number, so the result is taken
    // from values. "SlimyL2" is at position 3 and gives ET::SlimyL2 whatever number that
    // enumerator has. A negative position means the field could not be read.
    std::optional<E> Read(engine::ContentReader& reader, const char* field) const {
        int index = reader.EnumValue(field, std::span<const std::string_view>(names));
        if (index < 0) return std::nullopt;
        return values[static_cast<size_t>(index)];
    }
};

// The foundation's name lists are in value order, so the index read is the value.
template <class E>
std::optional<E> ReadByIndex(engine::ContentReader& reader, const char* field, std::span<const std::string_view> names) {
    // The position is cast straight to the enumeration, so name 4 becomes the enumerator with
    // value 4. This holds only while the list has no gaps and keeps the order of the values.
    int index = reader.EnumValue(field, names);
    if (index < 0) return std::nullopt;
    return static_cast<E>(index);
}

using ET = EEnemyType;
// Content must spell these names letter for letter, "Ghohsty" and "Slime_TEST" included, so
// changing a string here makes existing content unreadable.
constexpr Table<ET, 30> EnemyTable{
    {"Droid", "MLS", "Slimy", "SlimyL2", "SlimyLowDamage", "BeeBlue", "BeePurple", "BeeYellow", "Boggie", "BoggieL2",
     "Mush", "MushL2", "MutantPlant", "MutantPlantL2", "Planty", "Apache", "CrystalCreature", "Junky", "ToxicSnake",
     "Ghohsty", "Ellien", "SpaceScrap", "Mine", "TinyBandit", "RifleArm", "AlienPorky_Boss", "Frog_Boss", "Horn_Boss",
     "Nova_Boss", "Slime_TEST"},
    {ET::Droid, ET::MLS, ET::Slimy, ET::SlimyL2, ET::SlimyLowDamage, ET::BeeBlue, ET::BeePurple, ET::BeeYellow,
     ET::Boggie, ET::BoggieL2, ET::Mush, ET::MushL2, ET::MutantPlant, ET::MutantPlantL2, ET::Planty, ET::Apache,
     ET::CrystalCreature, ET::Junky, ET::ToxicSnake, ET::Ghohsty, ET::Ellien, ET::SpaceScrap, ET::Mine, ET::TinyBandit,
     ET::RifleArm, ET::AlienPorky_Boss, ET::Frog_Boss, ET::Horn_Boss, ET::Nova_Boss, ET::Slime_TEST}};

using PT = ProjectileType;
// Some names occur in more than one table: "Mine" is also an enemy, and "Spear" and "NinjaStar"
// are also weapons. The function called decides which table is searched.
constexpr Table<PT, 31> ProjectileTable{
    {"LaserBulletRed", "Needles", "Rocket", "Bomb", "MutantPlantSpit", "HealthNeedles", "Spear", "LaserBulletBlue",
     "LaserBulletBigRed", "HoloSlash", "Mine", "BuckShot", "Bubble", "CrystalSpike", "MagneticPush", "NinjaStar",
     "IceCrystal", "FreezerAoe", "ChemicalLaserBullet", "ChemicalBomb", "LaserBeam", "MiniRocket", "EpicDash",
     "BugBasic", "BugMultiple", "HologramArrow", "ArrowRain", "Flame", "ElectricBall", "PierceNinjaStar",
     "SpearMultiple"},
    {PT::LaserBulletRed, PT::Needles, PT::Rocket, PT::Bomb, PT::MutantPlantSpit, PT::HealthNeedles, PT::Spear,
     PT::LaserBulletBlue, PT::LaserBulletBigRed, PT::HoloSlash, PT::Mine, PT::BuckShot, PT::Bubble, PT::CrystalSpike,
     PT::MagneticPush, PT::NinjaStar, PT::IceCrystal, PT::FreezerAoe, PT::ChemicalLaserBullet, PT::ChemicalBomb,
     PT::LaserBeam, PT::MiniRocket, PT::EpicDash, PT::BugBasic, PT::BugMultiple, PT::HologramArrow, PT::ArrowRain,
     PT::Flame, PT::ElectricBall, PT::PierceNinjaStar, PT::SpearMultiple}};

using WT = WeaponType;
constexpr Table<WT, 24> WeaponTable{
    {"Chainsaw", "Pickaxe", "LaserGun", "Chainsaw_EnemyKiller", "Needle", "StormTrooperGun", "Spear",
     "Pickaxe_EnemyKiller", "LaserShotgun", "HologramSword", "LaserSword", "RocketHand", "BombWeapon", "BubbleGun",
     "MachineGun", "Freezer", "NinjaStar", "SupernovaGun", "Claw", "SciFiGun", "LaserBeamWeapon", "BugGun", "Bow",
     "FlameThrower"},
    {WT::Chainsaw, WT::Pickaxe, WT::LaserGun, WT::Chainsaw_EnemyKiller, WT::Needle, WT::StormTrooperGun, WT::Spear,
     WT::Pickaxe_EnemyKiller, WT::LaserShotgun, WT::HologramSword, WT::LaserSword, WT::RocketHand, WT::BombWeapon,
     WT::BubbleGun, WT::MachineGun, WT::Freezer, WT::NinjaStar, WT::SupernovaGun, WT::Claw, WT::SciFiGun,
     WT::LaserBeamWeapon, WT::BugGun, WT::Bow, WT::FlameThrower}};

// With a single entry, any text other than "Immobilization" fails to read.
constexpr Table<DebuffEffect, 1> DebuffTable{{"Immobilization"}, {DebuffEffect::Immobilization}};

} // namespace

// The spans point into constants that live as long as the program, so callers may keep them. An
// index into a span is a table position and need not equal the enumerator's value.
std::span<const std::string_view> CombatTypeNames::EnemyTypeNames() { return EnemyTable.names; }
std::span<const std::string_view> CombatTypeNames::ProjectileTypeNames() { return ProjectileTable.names; }
std::span<const std::string_view> CombatTypeNames::WeaponTypeNames() { return WeaponTable.names; }
std::span<const std::string_view> CombatTypeNames::DebuffEffectNames() { return DebuffTable.names; }

std::string CombatTypeNames::Name(EEnemyType type) { return EnemyTable.Name(type); }
std::string CombatTypeNames::Name(ProjectileType type) { return ProjectileTable.Name(type); }
std::string CombatTypeNames::Name(WeaponType type) { return WeaponTable.Name(type); }

// Unlike the Read functions, the Parse functions report nothing on failure, so the caller has to
// do it, as CombatScene::BuildSpawner does.
std::optional<EEnemyType> CombatTypeNames::ParseEnemyType(std::string_view name) { return EnemyTable.Find(name); }
std::optional<ProjectileType> CombatTypeNames::ParseProjectileType(std::string_view name) {
    return ProjectileTable.Find(name);
}

std::optional<EEnemyType> CombatTypeNames::ReadEnemyType(engine::ContentReader& reader, const char* field) {
    return EnemyTable.Read(reader, field);
}
std::optional<ProjectileType> CombatTypeNames::ReadProjectileType(engine::ContentReader& reader, const char* field) {
    return ProjectileTable.Read(reader, field);
}
std::optional<WeaponType> CombatTypeNames::ReadWeaponType(engine::ContentReader& reader, const char* field) {
    return WeaponTable.Read(reader, field);
}
std::optional<CollectableType> CombatTypeNames::ReadCollectableType(engine::ContentReader& reader, const char* field) {
    return ReadByIndex<CollectableType>(reader, field, FoundationTypeNames::CollectableTypeNames());
}
std::optional<ParticleType> CombatTypeNames::ReadParticleType(engine::ContentReader& reader, const char* field) {
    return ReadByIndex<ParticleType>(reader, field, FoundationTypeNames::ParticleTypeNames());
}
std::optional<DebuffEffect> CombatTypeNames::ReadDebuffEffect(engine::ContentReader& reader, const char* field) {
    return DebuffTable.Read(reader, field);
}

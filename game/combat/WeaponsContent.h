#pragma once
// The weapons and tools of every hero (content/weapons.json): the hero's default weapon and attack reach, and
// per weapon its kind, class, damage, damage layers, sensor, cadence, projectile, animation trigger and poses.
// Every hero must be present; problems are reported with the file and field.
#include <optional>
#include <string>
#include <vector>

#include "combat/ProjectileType.h"
#include "combat/WeaponType.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "foundation/utilities/TransformData.h"
#include "heroes/ECharacterType.h"

struct WeaponSettings {
    enum class Class {
        Range = 0,          ///< one projectile per attack animation
        MultipleRange = 1,  ///< a burst per attack animation, then a rest
        Melee = 2,          ///< a hit window per swing
    };
    WeaponType type = WeaponType::LaserGun;
    Class weaponClass = Class::Range;
    std::vector<std::string> damageLayers;  ///< layer names, resolved when the weapons are built
    bool useDamageStat = true;
    float weaponDamage = 0.1f;
    bool doWaitingSkill = false;
    std::string attackTrigger = "Attack";
    engine::Vector3 holdPosition{0.35f, 1.0f, 0.3f};  ///< the weapon in the hero's hand (local to the hero)
    engine::Color color = engine::Color::Gray();
    float sensorInterval = 0.1f;  ///< [Units: s] [Limit: > 0]
    /// The sensor box (hero space) of a melee or burst weapon; a single-shot gun uses the attack reach.
    engine::Bounds sensorBox{engine::Vector3(0.0f, 1.0f, 1.0f), engine::Vector3(1.5f, 2.0f, 2.0f)};
    // Ranged.
    ProjectileType projectileType = ProjectileType::LaserBulletRed;
    float projectileSpeed = 8.0f;  ///< [Units: m/s] [Limit: > 0]
    float firePeriod = 1.0f;       ///< [Units: s] [Limit: > 0]
    bool startAttackWithoutDelay = false;
    float knockbackEffectMultiplier = 0.05f;
    std::vector<engine::Vector3> spawnPoints{engine::Vector3(0.0f, 0.0f, 0.4f)};  ///< local to the weapon
    // Bursts.
    float burstPeriod = 1.0f;      ///< [Units: s] [Limit: > 0]
    int projectilesPerBurst = 10;  ///< [Limit: >= 1]
    float delayBetweenProjectiles = 0.2f;
    // Melee: the hit box, local to the weapon.
    engine::Bounds hitBox{engine::Vector3(0.0f, 0.0f, 0.8f), engine::Vector3(1.2f, 1.6f, 1.4f)};
    // Poses (ranged): idle, running and aiming, local to the weapons holder.
    std::optional<Zubaris::Utilities::TransformData> idlePose, runningPose, firingPose;
};

struct HeroWeaponsSettings {
    ECharacterType hero = ECharacterType::None;
    WeaponType defaultWeapon = WeaponType::LaserGun;
    engine::Vector3 weaponCheckPosition{0.0f, 1.0f, 0.0f};
    float weaponCheckRadius = 5.0f;  ///< [Units: m] [Limit: > 0]
    std::vector<WeaponSettings> weapons;
};

class WeaponsContent {
public:
    static constexpr const char* DefaultFile = "weapons.json";

    std::vector<HeroWeaponsSettings> heroes;

    const HeroWeaponsSettings* Find(ECharacterType hero) const;

    static bool Read(const engine::OrderedJson& json, const std::string& fileName, WeaponsContent& out,
                     std::vector<std::string>& errors);
    static bool Load(WeaponsContent& out, const std::string& relativePath = DefaultFile);
};

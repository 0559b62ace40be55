#pragma once
// The heroes' skills from content/skills.json: for each hero its two skills, each with its class (one of the
// 44 skill classes), texts, icon, values and the class's own values. Everything is checked at load against the
// class table (kinds, allowed values and their limits) and against the projectile kinds the skills fire, and
// errors name the file and field.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/ProjectileContent.h"
#include "combat/ProjectileType.h"
#include "combat/WeaponType.h"
#include "engine/audio/PlaceholderSounds.h"
#include "engine/json/JsonSerializer.h"
#include "engine/math/Vector3.h"
#include "foundation/ParticleType.h"
#include "heroes/ECharacterType.h"

/// The families of skills.
enum class SkillKind {
    Projectile,          ///< fires projectiles on its animation's effect event
    MultipleProjectile,  ///< fires a fan of projectiles
    Melee,               ///< swings through the melee weapon's hit boxes
    Placing,             ///< places objects (its own work completes what it places)
    Passive,             ///< acts on unlock and upgrade
    WeaponDamage,        ///< its upgrade raises the hero's damage
    Plain,               ///< only its level
};

/// One value a skill class reads, with its default and limit.
struct SkillValueSpec {
    const char* name;
    float defaultValue;
    double min;            ///< inclusive
    bool integer = false;
    bool nonZero = false;  ///< a divisor

    SkillValueSpec(const char* name_, float defaultValue_, double min_, bool integer_ = false, bool nonZero_ = false)
        : name(name_), defaultValue(defaultValue_), min(min_), integer(integer_), nonZero(nonZero_) {}
};

/// A row of the class table.
struct SkillClassInfo {
    const char* name;
    SkillKind kind;
    std::vector<SkillValueSpec> values;
    /// The flight kind its projectiles must have (the class relies on it).
    std::optional<ProjectileTemplateSettings::Class> requiredProjectileClass;
    /// Its projectiles must carry an immobilising debuff (it sets the freeze's length).
    bool needsFreezeDebuff = false;
    /// Its projectiles must heal.
    bool needsHealer = false;

    SkillClassInfo(const char* name_, SkillKind kind_, std::vector<SkillValueSpec> values_,
                   std::optional<ProjectileTemplateSettings::Class> requiredProjectileClass_ = std::nullopt,
                   bool needsFreezeDebuff_ = false, bool needsHealer_ = false)
        : name(name_), kind(kind_), values(std::move(values_)), requiredProjectileClass(requiredProjectileClass_),
          needsFreezeDebuff(needsFreezeDebuff_), needsHealer(needsHealer_) {}
};

struct SkillSettings {
    const SkillClassInfo* info = nullptr;
    std::string name;
    std::string description;
    std::string upgradeDescription;
    std::string icon;
    // Active skills.
    float baseValue = 0.0f;       ///< value (damage or heal) at level 0 of the hero; passives: the unlocked value
    float damagePerLevel = 0.0f;  ///< added per hero level
    float cooldown = 5.0f;        ///< [Units: s] [Limit: > 0]
    std::string trigger;          ///< the hero animator's trigger
    std::optional<WeaponType> weapon;  ///< the weapon it uses (default: the hero's default weapon)
    ParticleType useParticle = ParticleType::None;        ///< shown where it takes effect
    std::optional<engine::PlaceholderSound> useSound;     ///< heard where it takes effect
    engine::Vector3 spawnPoint{0.0f, 1.2f, 1.0f};  ///< where projectiles appear, in the hero's space
    // Projectile skills.
    ProjectileType projectile = ProjectileType::LaserBulletRed;
    float projectileSpeed = 12.0f;  ///< [Units: m/s] [Limit: > 0]
    std::vector<std::string> targetLayers{"Enemy"};
    int playCount = 1;              ///< animation plays per use [Limit: >= 1]
    // Fans.
    int projectileCount = 5;        ///< [Limit: >= 1]
    float travelDistance = 8.0f;    ///< [Units: m] [Limit: > 0]
    // Passives and weapon-damage skills.
    float upgradeValue = 0.0f;
    bool isMultiply = true;
    float upgradeDamageValue = 0.2f;
    /// The class's own values (every one of its table, defaults filled in).
    std::map<std::string, float> values;

    float Value(const char* key) const;
};

struct HeroSkillsSettings {
    ECharacterType hero = ECharacterType::None;
    SkillSettings skill1;
    SkillSettings skill2;
};

class SkillContent {
public:
    static constexpr const char* DefaultFile = "skills.json";

    std::vector<HeroSkillsSettings> heroes;

    const HeroSkillsSettings* Find(ECharacterType hero) const;
    /// The class table row of that name, or null.
    static const SkillClassInfo* FindClass(std::string_view name);
    static const std::vector<SkillClassInfo>& Classes();

    /// Reads the file; `projectiles` (when given) checks the kinds the skills fire.
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, SkillContent& out,
                     std::vector<std::string>& errors, const ProjectileContent* projectiles = nullptr);
    static bool Load(SkillContent& out, const ProjectileContent* projectiles,
                     const std::string& relativePath = DefaultFile);
};

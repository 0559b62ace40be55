#pragma once
// The projectile templates of content/projectiles.json: one entry per ProjectileType with its class, radius,
// impact effect, debuffs, look and pool. Every type must be present; broken entries are reported with the
// file and field.
#include <string>
#include <vector>

#include "combat/ActiveDebuff.h"
#include "combat/ProjectileType.h"
#include "engine/core/Prefab.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"

class ProjectileManager;

struct ProjectileTemplateSettings {
    enum class Class {
        Linear = 0,  ///< the straight shot (the other flight kinds are built on the same base later)
    };
    ProjectileType type = ProjectileType::LaserBulletRed;
    Class projectileClass = Class::Linear;
    float collideRadius = 0.25f;        ///< [Units: m] [Limit: > 0]
    float impactEffectDuration = 0.0f;  ///< [Units: s] 0: no impact effect
    std::vector<ActiveDebuff> debuffs;
    bool isHealer = false;
    bool doFall = false;
    bool doStickInGround = false;
    bool isPierceWeapon = false;
    float visualSize = 0.2f;            ///< [Units: m]
    engine::Color color = engine::Color::White();
    int poolSize = 10;                  ///< [Limit: >= 1] items made up front
    bool dynamicPool = true;            ///< grows past poolSize when busy
};

class ProjectileContent {
public:
    static constexpr const char* DefaultFile = "projectiles.json";

    std::vector<ProjectileTemplateSettings> projectiles;

    const ProjectileTemplateSettings* Find(ProjectileType type) const;

    static bool Read(const engine::OrderedJson& json, const std::string& fileName, ProjectileContent& out,
                     std::vector<std::string>& errors);
    /// Loads the file; false (everything logged) when it is missing or broken.
    static bool Load(ProjectileContent& out, const std::string& relativePath = DefaultFile);

    /// The template of one projectile kind.
    static engine::Prefab MakePrefab(const ProjectileTemplateSettings& settings);
    /// One pool per entry in `manager`, its items under `poolsParent` (null: new root objects).
    void FillManager(ProjectileManager& manager, engine::Transform* poolsParent) const;
};

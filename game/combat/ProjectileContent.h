#pragma once
// The projectile templates of content/projectiles.json: one entry per ProjectileType with its class, radius,
// impact effect, debuffs, look and pool. Every type must be present; broken entries are reported with the
// file and field.
#include <string>
#include <string_view>
#include <vector>

#include "combat/ActiveDebuff.h"
#include "combat/ProjectileType.h"
#include "engine/core/Prefab.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

class ProjectileManager;

/// One pellet of a spread: its place and facing in the projectile's space.
struct ProjectilePelletSettings {
    engine::Vector3 position;
    engine::Vector3 euler;  ///< [Units: degrees]
};

struct ProjectileTemplateSettings {
    /// How the kind flies and hits (the names of the content's "class" field, in order).
    enum class Class {
        Linear = 0,      ///< "linear": the straight shot
        MagneticPush,    ///< "magneticPush": the pushing wave
        Flame,           ///< "flame": the flame thrower's puff
        ComeBack,        ///< "comeBack": out and back to its user
        Curved,          ///< "curved": a lobbed bomb
        ChemicalBomb,    ///< "chemicalBomb": a lobbed bomb that always explodes
        Directed,        ///< "directed": a missile on a random curve
        EpicDash,        ///< "epicDash": the hero's dash
        Mine,            ///< "mine"
        Multiple,        ///< "multiple": buckshot
        RandomMultiple,  ///< "randomMultiple": a jittered spread
    };
    static constexpr std::string_view ClassNames[] = {"linear",       "magneticPush", "flame",    "comeBack",
                                                      "curved",       "chemicalBomb", "directed", "epicDash",
                                                      "mine",         "multiple",     "randomMultiple"};
    ProjectileType type = ProjectileType::LaserBulletRed;
    Class projectileClass = Class::Linear;
    float collideRadius = 0.25f;        ///< [Units: m] [Limit: > 0]
    float impactEffectDuration = 0.0f;  ///< [Units: s] 0: no impact effect
    std::vector<ActiveDebuff> debuffs;
    bool isHealer = false;
    bool doFall = false;
    bool doStickInGround = false;
    bool isPierceWeapon = false;
    float pushForce = 3.0f;             ///< [Units: m] magneticPush [Limit: >= 0]
    float pushDuration = 0.5f;          ///< [Units: s] magneticPush [Limit: >= 0]
    float maxCollideRadius = 1.2f;      ///< [Units: m] flame [Limit: > 0]
    int testDuration = 10;              ///< comeBack: each leg takes testDuration / speed s [Limit: > 0]
    float damageRadius = 1.5f;          ///< [Units: m] curved, chemicalBomb [Limit: > 0]
    float impactRadius = 1.5f;          ///< [Units: m] directed [Limit: > 0]
    float offsetRadius = 1.0f;          ///< directed [Limit: >= 0]
    bool doStartWithStraightLine = false;  ///< directed
    float hitRadius = 2.0f;             ///< [Units: m] epicDash [Limit: > 0]
    std::vector<ProjectilePelletSettings> pellets;  ///< multiple, randomMultiple [Limit: at least one]
    float buckRandomness = 0.1f;        ///< [Units: m] randomMultiple [Limit: >= 0]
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

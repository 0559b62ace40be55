#pragma once
// The enemy kinds of content/enemies.json: for every EEnemyType its registry record (name, icon, subtypes,
// pool), stats, body, brain, attack set with the attacks' animation timings, death and reward. Every kind must
// be present; problems are reported with the file and field.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/BossEnemyRewardBehaviour.h"
#include "combat/EEnemyType.h"
#include "combat/ProjectileType.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "foundation/CollectableType.h"
#include "world/AreaContent.h"

namespace engine {
class AnimatorController;
}

struct EnemyAttackSettings {
    enum class Kind {
        Melee = 0,       ///< a bite in front of the enemy on its animation's "Attack" event
        Projectile = 1,  ///< a spit after a one-second charge
    };
    Kind kind = Kind::Melee;
    int selectionWeight = 1;          ///< [Limit: >= 0]
    float attackRange = 1.5f;         ///< [Units: m] [Limit: > 0]
    float cooldown = 1.0f;            ///< [Units: s] [Limit: >= 0]
    float rotationTimeDuringAttack = 0.5f;
    bool active = true;
    float damage = 5.0f;              ///< [Limit: >= 0]
    float attackAngle = 75.0f;        ///< [Units: degrees] melee
    // The attack clip: its length and, for melee, when it hits and ends (normalised times).
    float animationLength = 1.0f;     ///< [Units: s] [Limit: > 0]
    float hitAt = 0.45f;              ///< [Limit: 0..1]
    float endAt = 0.95f;              ///< [Limit: 0..1, >= hitAt]
    // Projectile attacks.
    ProjectileType projectileType = ProjectileType::MutantPlantSpit;
    float projectileSpeed = 6.0f;     ///< [Units: m/s] [Limit: > 0]
    float projectileTravelDistance = 10.0f;  ///< [Units: m] [Limit: > 0]
};

struct EnemyKindSettings {
    EEnemyType type = EEnemyType::Droid;
    std::string name;
    std::string icon;
    std::vector<EEnemyType> subtypes;
    bool isBoss = false;
    int poolSize = 6;                 ///< [Limit: >= 1]
    bool dynamicPool = true;
    // Stats.
    float maxHealth = 50.0f;          ///< [Limit: > 0]
    float movementSpeed = 2.5f;       ///< [Units: m/s] [Limit: >= 0]
    float acceleration = 8.0f;        ///< [Limit: >= 0]
    // Body.
    float bodyRadius = 0.5f;          ///< [Units: m] [Limit: > 0]
    float bodyHeight = 1.2f;          ///< [Units: m] [Limit: > 0]
    float rotationSpeed = 5.0f;
    engine::Color color = engine::Color::Red();
    bool strollAroundWhenIdle = true;
    float strollAroundInterval = 3.0f;  ///< [Units: s] [Limit: > 0]
    // Brain.
    float maxChaseDistance = 25.0f;   ///< [Units: m] [Limit: > 0]
    float aggressionRange = 15.0f;    ///< [Units: m] [Limit: > 0]
    float delayBetweenAttackBehaviours = 1.0f;
    bool isStationary = false;
    bool randomizeAttackBehaviours = false;
    std::vector<EnemyAttackSettings> attacks;  ///< at least one
    // Death.
    enum class DeathKind {
        Animation = 0,  ///< the "Death" clip, a wait and optionally a sink into the ground
        Burst = 1,      ///< removed at once (a pooled effect)
    };
    DeathKind deathKind = DeathKind::Animation;
    float deathAnimationLength = 1.5f;  ///< [Units: s]
    float animationWaitTime = 1.0f;     ///< [Units: s]
    bool goUndergroundAfterDeath = true;
    float goUndergroundDistance = 1.5f;
    // Reward.
    int expOnDeath = 1;
    CollectableType rewardResourceType = CollectableType::Meat;
    std::vector<BossEnemyRewardBehaviour::CustomRewardSet> customRewards;

    /// The kind's animator, built from its clip timings (shared by every unit of the kind).
    std::shared_ptr<const engine::AnimatorController> animator;
};

class EnemyContent {
public:
    static constexpr const char* DefaultFile = "enemies.json";

    /// Layer names: the enemies' own, and the layers their attacks hit.
    std::string enemyLayer = "Enemy";
    std::vector<std::string> targetLayers{"Hero"};
    float poolCheckInterval = 30.0f;
    float poolUnusedDuration = 10.0f;
    std::vector<EnemyKindSettings> kinds;
    /// Packs on the flat test ground (used when the scene has no world areas); positions are world points.
    std::vector<AreaSpawner> testGroundSpawners;

    const EnemyKindSettings* Find(EEnemyType type) const;

    static bool Read(const engine::OrderedJson& json, const std::string& fileName, EnemyContent& out,
                     std::vector<std::string>& errors);
    static bool Load(EnemyContent& out, const std::string& relativePath = DefaultFile);
    /// The animator content of a kind (states Idle, Walk, Attack0.., Death) as JSON text.
    static std::string AnimatorJson(const EnemyKindSettings& kind);
};

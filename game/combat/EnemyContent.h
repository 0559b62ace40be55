#pragma once
// The enemy kinds of content/enemies.json: for every EEnemyType its registry record (name, icon, subtypes,
// pool), stats, body, brain, attack set with the attacks' animation timings, death and reward. Every kind must
// be present; problems are reported with the file and field.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/BossEnemyRewardBehaviour.h"
#include "combat/EEnemyType.h"
#include "foundation/ParticleType.h"
#include "combat/ProjectileType.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "foundation/CollectableType.h"
#include "foundation/ParticleType.h"
#include "world/AreaContent.h"

namespace engine {
class AnimatorController;
}

struct EnemyAttackSettings {
    enum class Kind {
        Melee = 0,                ///< a bite in front of the enemy on its animation's "Attack" event
        Projectile = 1,           ///< a spit after a one-second charge
        PreviewMelee = 2,         ///< a bite with a cone telegraph
        Slam = 3,                 ///< a hit all around after a circle telegraph fills
        Roll = 4,                 ///< a boss's rolling charge along a strip telegraph
        Explosive = 5,            ///< blows itself up on the "Attack" event; its blast when its death completes
        AnimationProjectile = 6,  ///< one projectile on each event of its clip
        MultipleProjectile = 7,   ///< one projectile per event from the next origin, at the target
        RingProjectile = 8,       ///< a ring of projectiles on each event of its clip
    };
    /// The kinds' names in content files, in Kind order.
    static constexpr std::string_view KindNames[] = {"melee", "projectile", "previewMelee", "slam", "roll",
                                                     "explosive", "animationProjectile", "multipleProjectile",
                                                     "ringProjectile"};
    Kind kind = Kind::Melee;
    int selectionWeight = 1;          ///< [Limit: >= 0]
    float attackRange = 1.5f;         ///< [Units: m] [Limit: > 0] also the slam's and the blast's radius
    float cooldown = 1.0f;            ///< [Units: s] [Limit: >= 0]
    float rotationTimeDuringAttack = 0.5f;
    bool active = true;
    float damage = 5.0f;              ///< [Limit: >= 0] per hit (per projectile)
    float attackAngle = 75.0f;        ///< [Units: degrees] [Limit: 0..180] bites
    float gettingReadyTime = 0.3f;    ///< [Units: s] [Limit: >= 0] telegraphed attacks: the wind-up
    float hitRadius = 1.5f;           ///< [Units: m] [Limit: > 0] roll
    float rollDistance = 8.0f;        ///< [Units: m] [Limit: > 0] roll
    // The attack clip: its length and, for clip-timed attacks, when it hits and ends (normalised times).
    float animationLength = 1.0f;     ///< [Units: s] [Limit: > 0]
    float hitAt = 0.45f;              ///< [Limit: 0..1] bites and the explosive
    float endAt = 0.95f;              ///< [Limit: 0..1, >= hitAt] bites
    std::vector<float> fireAt;        ///< [Limit: 0..1 each, at least one] the animation forms' shot events
    // Projectile attacks.
    ProjectileType projectileType = ProjectileType::MutantPlantSpit;
    float projectileSpeed = 6.0f;     ///< [Units: m/s] [Limit: > 0]
    float projectileTravelDistance = 10.0f;  ///< [Units: m] [Limit: > 0]
    int origins = 3;                  ///< [Limit: 1..8] multiple projectile: firing origins in a fan
    int projectileAmount = 8;         ///< [Limit: 1..36] ring
    float firePointRadius = 0.6f;     ///< [Units: m] [Limit: >= 0] ring

    bool IsProjectile() const {
        return kind == Kind::Projectile || kind == Kind::AnimationProjectile || kind == Kind::MultipleProjectile ||
               kind == Kind::RingProjectile;
    }
    /// Attacks whose clip fires the model's text events (bites, the explosive, the animation forms).
    bool HasClipEvents() const {
        return kind == Kind::Melee || kind == Kind::PreviewMelee || kind == Kind::Explosive ||
               kind == Kind::AnimationProjectile || kind == Kind::MultipleProjectile || kind == Kind::RingProjectile;
    }
};

/// How the ground telegraphs look: a dim background and the brighter filler that grows over it.
struct TelegraphLook {
    engine::Color background{1.0f, 0.15f, 0.1f, 0.28f};
    engine::Color filler{1.0f, 0.3f, 0.15f, 0.55f};
    float stripWidth = 2.0f;  ///< [Units: m] [Limit: > 0] the roll's strip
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
    /// The body's shape among the silhouettes of looks.json ("" a plain body; the shipped kinds all name one).
    std::string silhouette;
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
        Burst = 1,      ///< removed at once, with a pooled effect of `deathParticle`
    };
    DeathKind deathKind = DeathKind::Animation;
    ParticleType deathParticle = ParticleType::None;  ///< the burst's pooled effect (burst deaths; default RocketExplosion)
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
    TelegraphLook telegraphs;
    std::vector<EnemyKindSettings> kinds;
    /// Packs on the flat test ground (used when the scene has no world areas); positions are world points.
    std::vector<AreaSpawner> testGroundSpawners;

    const EnemyKindSettings* Find(EEnemyType type) const;

    static bool Read(const engine::OrderedJson& json, const std::string& fileName, EnemyContent& out,
                     std::vector<std::string>& errors);
    static bool Load(EnemyContent& out, const std::string& relativePath = DefaultFile);
    /// The animator content of a kind (states Idle, Walk, Attack0.. (a roll: Attack<i>Ready, Attack<i>Rolling,
    /// Attack<i>), Death) as JSON text.
    static std::string AnimatorJson(const EnemyKindSettings& kind);
};

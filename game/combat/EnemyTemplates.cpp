/*
 * Turns the enemy content into the registry's entries, each with a prefab and a pool. FillRegistry
 * resolves the layer names, empties the registry and then adds one entry per kind. MakePrefab does
 * not build a unit itself: it stores a function that adds the components to a root object when the
 * prefab is instantiated. Within that function AddAttacks creates one behaviour per attack setting
 * and hands it to the attack controller, so the controller, the animator and the event relay must
 * exist by then. An unknown layer stops the filling, while a faulty look is just logged.
 */
#include "combat/EnemyTemplates.h"

#include "combat/AnimationAreaProjectileAttackBehaviour.h"
#include "combat/AnimationDeathEnemyDieBehaviour.h"
#include "combat/AnimationProjectileAttackBehaviour.h"
#include "combat/AnimationProjectileMultipleAttackBehaviour.h"
#include "combat/AreaSimpleMeleeAttackBehaviour.h"
#include "combat/AnimatorEventTransmitter.h"
#include "combat/BossEnemyRewardBehaviour.h"
#include "combat/BossRollAttackBehaviour.h"
#include "combat/CombatTypeNames.h"
#include "combat/Enemy.h"
#include "combat/EnemyAnimatorController.h"
#include "combat/EnemyAttackController.h"
#include "combat/EnemyDebuffEffectsController.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyNavigationController.h"
#include "combat/EnemyVisualEffectsController.h"
#include "combat/ExplosiveAttackBehaviour.h"
#include "combat/GiveDamageAHB.h"
#include "combat/ParticlePoolExplosionEnemyDieBehaviour.h"
#include "combat/SimpleMeleeAttackBehaviour.h"
#include "combat/SimpleProjectileAttackBehaviour.h"
#include "combat/StandartCircularFillPreview.h"
#include "combat/StandartConeFillPreview.h"
#include "combat/StandartStraightFillPreview.h"
#include "combat/TelegraphTemplates.h"
#include "combat/WithPreviewMeleeAttackBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Primitives.h"
#include "foundation/DamageableHealthBar.h"
#include "foundation/Damageable.h"
#include "foundation/DamageableEmissionChangeEffectController.h"
#include "foundation/StatsController.h"
#include "heroes/LayerTable.h"

#include <algorithm>

using Kelvo::StatsController::StatType;

// Both settings are checked before returning, so one run logs all unknown layer names. On false
// the contents of `out` are incomplete and must not be used.
bool EnemyTemplates::ResolveLayers(const EnemyContent& content, Layers& out) {
    bool ok = true;
    out.enemyLayer = engine::LayerMask::NameToLayer(content.enemyLayer);
    if (out.enemyLayer < 0) {
        engine::Log::Error("enemies.json: enemyLayer: \"" + content.enemyLayer + "\" is not in the layer table");
        ok = false;
    }
    out.targetMask = LayerTable::Mask(content.targetLayers, [&](const std::string& name) {
        engine::Log::Error("enemies.json: targetLayers: \"" + name + "\" is not in the layer table");
        ok = false;
    });
    return ok;
}

namespace {

// The origin is a child of the unit, so it moves and turns with it and `localPosition` is relative
// to the body.
engine::Transform& AddOrigin(engine::GameObject& root, engine::Vector3 localPosition) {
    engine::GameObject& origin = engine::GameObject::Create("FiringOrigin", &root.GetTransform());
    origin.GetTransform().SetLocalPosition(localPosition);
    return origin.GetTransform();
}

// Sets what the projectile attacks have in common; the caller adds the firing origins, which
// differ by type. The damage travels with the shot, which is why AddAttacks gives these attacks no
// hit behaviour.
template <class Behaviour>
Behaviour& AddProjectileAttack(engine::GameObject& root, const EnemyAttackSettings& settings, const std::string& trigger,
                               EnemyAnimatorController& animator, AnimatorEventTransmitter& transmitter) {
    auto& shooter = root.AddComponent<Behaviour>();
    shooter.attackAnimParameter = trigger;
    shooter.projectileType = settings.projectileType;
    shooter.hitDamage = settings.damage;
    shooter.projectileSpeed = settings.projectileSpeed;
    shooter.projectileTravelDistance = settings.projectileTravelDistance;
    shooter.enemyAnimatorController.Reset(&animator);
    shooter.eventTransmitter.Reset(&transmitter);
    return shooter;
}

// Adds the behaviour for one attack and sets what is particular to its kind. Range, cooldown,
// weight and masks are left to AddAttacks, which sets them alike for all kinds.
EnemyAttackBehaviour& AddAttack(engine::GameObject& root, const EnemyKindSettings& kind, const EnemyAttackSettings& settings,
                                const std::string& trigger, const TelegraphLook& look, AnimatorEventTransmitter& transmitter,
                                EnemyAnimatorController& animator) {
    using Kind = EnemyAttackSettings::Kind;
    // At 60% of the body height and 0.1 in front of its surface, so shots start outside the body.
    // A body 2 high with radius 0.5 gives (0, 1.2, 0.6).
    const engine::Vector3 muzzle{0.0f, kind.bodyHeight * 0.6f, kind.bodyRadius + 0.1f};
    switch (settings.kind) {
    case Kind::Melee:
    case Kind::PreviewMelee: {
        // Points to whichever of the two types is created, so the shared settings below are
        // written once.
        SimpleMeleeAttackBehaviour* melee = nullptr;
        if (settings.kind == Kind::PreviewMelee) {
            auto& preview = root.AddComponent<WithPreviewMeleeAttackBehaviour>();
            preview.gettingReadyTime = settings.gettingReadyTime;
            // The warning cone gets the same angle as the attack itself; with different values the
            // display would mislead the player.
            preview.coneFillPreview.Reset(&TelegraphTemplates::Cone(root.GetTransform(), look, settings.attackAngle));
            melee = &preview;
        } else {
            melee = &root.AddComponent<SimpleMeleeAttackBehaviour>();
        }
        melee->attackAnimParameter = trigger;
        melee->attackAngle = settings.attackAngle;
        melee->animatorEventTransmitter.Reset(&transmitter);
        return *melee;
    }
    case Kind::Slam: {
        auto& slam = root.AddComponent<AreaSimpleMeleeAttackBehaviour>();
        slam.attackAnimParameter = trigger;
        slam.gettingReadyTime = settings.gettingReadyTime;
        slam.animatorEventTransmitter.Reset(&transmitter);
        slam.attackPreview.Reset(&TelegraphTemplates::Circle(root.GetTransform(), look));
        return slam;
    }
    case Kind::Roll: {
        auto& roll = root.AddComponent<BossRollAttackBehaviour>();
        // One roll uses three animator parameters. For the trigger "Attack1" they are
        // "Attack1Ready", "Attack1Roll" and, for the stop, plain "Attack1", so the kind's animator
        // has to know all three names.
        roll.readyToAttackAnimParameter = Zubaris::Utilities::AnimationParameterHashPair(trigger + "Ready");
        roll.startRollingAnimParameter = Zubaris::Utilities::AnimationParameterHashPair(trigger + "Roll");
        roll.stopAttackAnimParameter = Zubaris::Utilities::AnimationParameterHashPair(trigger);
        roll.animatorEventTransmitter.Reset(&transmitter);
        roll.hitRadius = settings.hitRadius;
        roll.gettingReadyTime = settings.gettingReadyTime;
        roll.rollDistance = settings.rollDistance;
        roll.attackPreview.Reset(&TelegraphTemplates::Strip(root.GetTransform(), look));
        return roll;
    }
    // Has no damage field set here: its damage comes from the hit behaviour that AddAttacks
    // attaches.
    case Kind::Explosive: {
        auto& explosive = root.AddComponent<ExplosiveAttackBehaviour>();
        explosive.attackAnimParameter = trigger;
        explosive.animatorEventTransmitter.Reset(&transmitter);
        return explosive;
    }
    case Kind::Projectile: {
        auto& spit = AddProjectileAttack<SimpleProjectileAttackBehaviour>(root, settings, trigger, animator, transmitter);
        spit.firingOrigin.Reset(&AddOrigin(root, muzzle));
        return spit;
    }
    case Kind::AnimationProjectile: {
        auto& spit = AddProjectileAttack<AnimationProjectileAttackBehaviour>(root, settings, trigger, animator, transmitter);
        spit.firingOrigin.Reset(&AddOrigin(root, muzzle));
        return spit;
    }
    case Kind::MultipleProjectile: {
        auto& volley = AddProjectileAttack<AnimationProjectileMultipleAttackBehaviour>(root, settings, trigger, animator,
                                                                                        transmitter);
        // The origins stand in a fan across the front of the body.
        for (int k = 0; k < settings.origins; ++k) {
            // Runs from -0.5 to 0.5 and is scaled by the body's width. Three origins on a body of
            // radius 0.5 stand at x = -0.5, 0 and 0.5. A single origin is centred by its own case,
            // as the division would otherwise be by zero.
            const float side = settings.origins == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(settings.origins - 1) - 0.5f;
            volley.firingOrigins.emplace_back(&AddOrigin(root, muzzle + engine::Vector3(side * kind.bodyRadius * 2.0f, 0.0f, 0.0f)));
        }
        return volley;
    }
    case Kind::RingProjectile: {
        auto& ring = AddProjectileAttack<AnimationAreaProjectileAttackBehaviour>(root, settings, trigger, animator, transmitter);
        // On the body's axis, at muzzle height but without the forward shift, because the shots
        // leave in a ring around the unit.
        ring.origin.Reset(&AddOrigin(root, {0.0f, muzzle.y, 0.0f}));
        ring.projectileAmount = settings.projectileAmount;
        // Keeps the fire points outside the body: a setting of 0.3 on a body of radius 0.5 becomes
        // 0.6.
        ring.firePointRadius = std::max(settings.firePointRadius, kind.bodyRadius + 0.1f);
        return ring;
    }
    }
    // Reached only by a kind that none of the cases handles. The function returns a reference, so
    // some behaviour has to be attached even then.
    return root.AddComponent<SimpleMeleeAttackBehaviour>();
}

void AddAttacks(engine::GameObject& root, const EnemyKindSettings& kind, const EnemyTemplates::Layers& layers,
                const TelegraphLook& look, EnemyAttackController& brain, AnimatorEventTransmitter& transmitter,
                EnemyAnimatorController& animator) {
    for (size_t i = 0; i < kind.attacks.size(); ++i) {
        const EnemyAttackSettings& settings = kind.attacks[i];
        // The trigger name comes from the attack's place in the list: the first is "Attack0", the
        // second "Attack1". Moving an attack within the content therefore changes the animator
        // parameter it fires.
        EnemyAttackBehaviour& behaviour =
            AddAttack(root, kind, settings, "Attack" + std::to_string(i), look, transmitter, animator);
        // Hits that are not projectiles deal the attack's damage through its hit behaviour.
        if (!settings.IsProjectile()) {
            // One hit behaviour per attack, so attacks of the same unit can deal different damage.
            auto& hit = root.AddComponent<GiveDamageAHB>();
            hit.damageAmount = settings.damage;
            behaviour.attackHitBehaviours.emplace_back(&hit);
        }
        // Both masks take the target layers. For projectile attacks, FireProjectile passes the two
        // on with the shot.
        behaviour.DamageLayerMask = layers.targetMask;
        behaviour.CollideLayerMask = layers.targetMask;
        behaviour.selectionWeight = settings.selectionWeight;
        behaviour.attackRange = settings.attackRange;
        behaviour.cooldown = settings.cooldown;
        behaviour.active = settings.active;
        behaviour.rotationTimeDuringAttack = settings.rotationTimeDuringAttack;
        // The position in this set matches the position in the kind's attack list, as the loop
        // adds them in order.
        brain.attackSet.attackBehaviours.emplace_back(&behaviour);
    }
}

} // namespace

// Logs the faults and changes nothing. The colour is checked whatever the silhouette gave, so one
// kind can report two faults in a single pass.
bool EnemyTemplates::CheckLooks(const EnemyContent& content, const UnitLooks& looks) {
    // Without loaded looks there is nothing to compare the names with, so this does not count as a
    // fault.
    if (!looks.IsLoaded()) return true;
    bool ok = true;
    for (const EnemyKindSettings& kind : content.kinds) {
        const std::string where = std::string(EnemyContent::DefaultFile) + ": " + CombatTypeNames::Name(kind.type) + ": body.";
        // No silhouette asked for is a plain body (kinds made in code); a name the looks lack is a fault.
        if (!kind.silhouette.empty() && looks.Find(kind.silhouette) == nullptr) {
            engine::Log::Error(where + "silhouette: \"" + kind.silhouette + "\" is none of the silhouettes of " +
                               UnitLooks::DefaultFile + "; the body is plain");
            ok = false;
        } else if (kind.silhouette == UnitLooks::HeroSilhouette) {
            engine::Log::Error(where + "silhouette: an enemy must not take the heroes' silhouette");
            ok = false;
        }
        // An empty text means that the colour is acceptable.
        if (std::string problem = looks.FoeColorProblem(kind.color); !problem.empty()) {
            engine::Log::Error(where + "color: " + problem);
            ok = false;
        }
    }
    return ok;
}

engine::Prefab EnemyTemplates::MakePrefab(const EnemyKindSettings& kind, const Layers& layers, const TelegraphLook& look,
                                          std::shared_ptr<const UnitLooks> looks) {
    // Replaced by an empty set of looks, so the builder below can use the pointer without a test.
    if (looks == nullptr) looks = std::make_shared<const UnitLooks>();
    // Everything is captured by value, because the function runs later, whenever a unit is
    // instantiated, and the references passed in may be gone by then. The looks are shared through
    // the pointer and not copied for each kind.
    return engine::Prefab("Enemy " + CombatTypeNames::Name(kind.type), [kind, layers, look, looks](engine::GameObject& root) {
        root.SetLayer(layers.enemyLayer);
        auto& stats = root.AddComponent<Kelvo::StatsController::StatsController>();
        stats.stats = {Kelvo::StatsController::Stat(StatType::MaxHealth, kind.maxHealth),
                       Kelvo::StatsController::Stat(StatType::MovementSpeed, kind.movementSpeed),
                       Kelvo::StatsController::Stat(StatType::Acceleration, kind.acceleration)};
        root.AddComponent<Damageable>();
        // The hit volume reaches up to the heroes' guns even on small bodies: straight shots fly level at the
        // height they leave the gun.
        auto& collider = root.AddComponent<engine::CapsuleCollider>();
        // Twice the radius is the least height a capsule can have. The centre is set to half the
        // height so that the lower end touches the ground: a height of 2 puts it at 1.
        const float hitHeight = std::max({kind.bodyHeight, kind.bodyRadius * 2.0f, MinimumHitHeight});
        collider.SetRadius(kind.bodyRadius);
        collider.SetHeight(hitHeight);
        collider.SetCenter({0.0f, hitHeight * 0.5f, 0.0f});
        auto& agent = root.AddComponent<engine::NavMeshAgent>();
        agent.SetRadius(kind.bodyRadius);
        // The real body height, not the raised hit height, so a small unit is not treated as a
        // tall one when finding its way.
        agent.SetHeight(kind.bodyHeight);
        agent.SetSpeed(kind.movementSpeed);
        agent.SetAcceleration(kind.acceleration);
        agent.SetAngularSpeed(360.0f);
        // The bar hangs 0.4 above the visible body. A body 2 high with radius 0.5 has it at 2.4;
        // the minimum hit height plays no part.
        DamageableHealthBar::AttachTo(root, DamageableHealthBar::Side::Enemy,
                                      std::max(kind.bodyHeight, kind.bodyRadius * 2.0f) + 0.4f);

        // The model: the animator, its event relay and a plain body.
        engine::GameObject& model = engine::GameObject::Create("Model", &root.GetTransform());
        model.AddComponent<engine::Animator>(kind.animator);
        // Placed on the same object as the animator. The attacks get it by reference further down,
        // so the model has to be built before them.
        auto& transmitter = model.AddComponent<AnimatorEventTransmitter>();
        const std::vector<engine::Renderer*> body =
            looks->BuildBody(model.GetTransform(), kind.silhouette, kind.color, kind.bodyRadius, kind.bodyHeight);
        looks->AddShadow(root.GetTransform(), kind.bodyRadius);
        // Each hit flashes the body white (the weapons it carries keep their look).
        auto& flash = root.AddComponent<DamageableEmissionChangeEffectController>();
        // Only the renderers returned by BuildBody are listed, so the shadow added above does not
        // flash.
        for (engine::Renderer* renderer : body) flash.renderers.emplace_back(renderer);
        flash.hitColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);

        auto& enemy = root.AddComponent<Enemy>();
        enemy.type = kind.type;
        enemy.isBoss = kind.isBoss;
        enemy.rotationSpeed = kind.rotationSpeed;
        enemy.strollAroundWhenIdle = kind.strollAroundWhenIdle;
        enemy.strollAroundInterval = kind.strollAroundInterval;
        root.AddComponent<EnemyNavigationController>();
        auto& animator = root.AddComponent<EnemyAnimatorController>();
        root.AddComponent<EnemyDebuffEffectsController>();
        root.AddComponent<EnemyVisualEffectsController>().offset = {0.0f, kind.bodyHeight, 0.0f};

        auto& brain = root.AddComponent<EnemyAttackController>();
        brain.maxChaseDistance = kind.maxChaseDistance;
        brain.aggressionRange = kind.aggressionRange;
        brain.delayBetweenAttackBehaviours = kind.delayBetweenAttackBehaviours;
        brain.isStationary = kind.isStationary;
        brain.attackSet.randomizeAttackBehaviours = kind.randomizeAttackBehaviours;
        brain.characterLayerMask = layers.targetMask;
        // Comes after the controller, the relay and the animator controller, as the attacks take
        // references to all three.
        AddAttacks(root, kind, layers, look, brain, transmitter, animator);

        // Dying either plays an animation, with an optional sinking into the ground, or shows a
        // particle effect. The settings of the way not chosen are ignored.
        if (kind.deathKind == EnemyKindSettings::DeathKind::Animation) {
            auto& die = root.AddComponent<AnimationDeathEnemyDieBehaviour>();
            die.animationWaitTime = kind.animationWaitTime;
            die.goUndergroundAfterDeath = kind.goUndergroundAfterDeath;
            die.goUndergroundDistance = kind.goUndergroundDistance;
        } else {
            root.AddComponent<ParticlePoolExplosionEnemyDieBehaviour>().dieParticleType = kind.deathParticle;
        }
        EnemyRewardBehaviour* reward = nullptr;
        // A boss gets this type even with an empty reward list, an ordinary kind only when it has
        // custom rewards. Experience and resource type are set below for both through the common
        // base.
        if (kind.isBoss || !kind.customRewards.empty()) {
            auto& boss = root.AddComponent<BossEnemyRewardBehaviour>();
            boss.customRewards = kind.customRewards;
            reward = &boss;
        } else {
            reward = &root.AddComponent<EnemyRewardBehaviour>();
        }
        reward->expOnDeath = kind.expOnDeath;
        reward->rewardResourceType = kind.rewardResourceType;
    });
}

bool EnemyTemplates::FillRegistry(EnemyManager& manager, const EnemyContent& content, engine::Transform* poolsParent) {
    Layers layers;
    // Resolved before anything is cleared, so a wrong layer name leaves the registry as it was.
    if (!ResolveLayers(content, layers)) {
        engine::Log::Error("enemies.json: the enemy kinds are not built");
        return false;
    }
    // Emptied first so that filling the registry a second time does not list kinds twice.
    manager.enemyDatas.clear();
    manager.bossEnemyTypes.clear();
    // A kind with a faulty look is still built (the look is all that is wrong with it); the faults are logged.
    const auto looks = std::make_shared<const UnitLooks>(UnitLooks::Load());
    // The result is not used on purpose: the call is made for its log entries.
    CheckLooks(content, *looks);
    manager.enemyLayerMask = engine::LayerMask::Bit(layers.enemyLayer);
    manager.enemyPoolsUsedCheck = Ticker(content.poolCheckInterval);
    manager.enemyPoolsIsUsedCheckDuration = content.poolUnusedDuration;
    for (const EnemyKindSettings& kind : content.kinds) {
        EnemyTypeData& data = manager.enemyDatas.emplace_back(kind.type, kind.name, EnemyTypeData::SavedData{});
        data.subtypes = kind.subtypes;
        data.icon = kind.icon;
        data.pool.prefab = MakePrefab(kind, layers, content.telegraphs, looks);
        data.pool.maximumInstances = kind.poolSize;
        data.pool.dynamicSize = kind.dynamicPool;
        // Each kind gets a root of its own under the common parent, which keeps the units of
        // different pools apart in the scene.
        engine::GameObject& root = engine::GameObject::Create("EnemyPool " + CombatTypeNames::Name(kind.type), poolsParent);
        data.pool.root.Reset(&root.GetTransform());
        if (kind.isBoss) manager.bossEnemyTypes.push_back(kind.type);
    }
    // Done once, after the last entry is in. Sorting can move entries, so references taken in the
    // loop must not be kept beyond it.
    manager.SortEnemyDatas();
    return true;
}

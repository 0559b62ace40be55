#include "combat/EnemyTemplates.h"

#include "combat/AnimationDeathEnemyDieBehaviour.h"
#include "combat/AnimatorEventTransmitter.h"
#include "combat/BossEnemyRewardBehaviour.h"
#include "combat/CombatTypeNames.h"
#include "combat/Enemy.h"
#include "combat/EnemyAnimatorController.h"
#include "combat/EnemyAttackController.h"
#include "combat/EnemyDebuffEffectsController.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyNavigationController.h"
#include "combat/EnemyVisualEffectsController.h"
#include "combat/GiveDamageAHB.h"
#include "combat/ParticlePoolExplosionEnemyDieBehaviour.h"
#include "combat/SimpleMeleeAttackBehaviour.h"
#include "combat/SimpleProjectileAttackBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Primitives.h"
#include "foundation/Damageable.h"
#include "foundation/DamageableEmissionChangeEffectController.h"
#include "foundation/StatsController.h"
#include "heroes/LayerTable.h"

#include <algorithm>

using Kelvo::StatsController::StatType;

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

void AddAttacks(engine::GameObject& root, const EnemyKindSettings& kind, const EnemyTemplates::Layers& layers,
                EnemyAttackController& brain, AnimatorEventTransmitter& transmitter, EnemyAnimatorController& animator) {
    for (size_t i = 0; i < kind.attacks.size(); ++i) {
        const EnemyAttackSettings& settings = kind.attacks[i];
        const std::string trigger = "Attack" + std::to_string(i);
        EnemyAttackBehaviour* behaviour = nullptr;
        if (settings.kind == EnemyAttackSettings::Kind::Melee) {
            auto& melee = root.AddComponent<SimpleMeleeAttackBehaviour>();
            melee.attackAnimParameter = trigger;
            melee.attackAngle = settings.attackAngle;
            melee.animatorEventTransmitter.Reset(&transmitter);
            auto& hit = root.AddComponent<GiveDamageAHB>();
            hit.damageAmount = settings.damage;
            melee.attackHitBehaviours.emplace_back(&hit);
            behaviour = &melee;
        } else {
            auto& spit = root.AddComponent<SimpleProjectileAttackBehaviour>();
            spit.attackAnimParameter = trigger;
            spit.projectileType = settings.projectileType;
            spit.hitDamage = settings.damage;
            spit.projectileSpeed = settings.projectileSpeed;
            spit.projectileTravelDistance = settings.projectileTravelDistance;
            spit.enemyAnimatorController.Reset(&animator);
            engine::GameObject& origin = engine::GameObject::Create("FiringOrigin", &root.GetTransform());
            origin.GetTransform().SetLocalPosition({0.0f, kind.bodyHeight * 0.6f, kind.bodyRadius + 0.1f});
            spit.firingOrigin.Reset(&origin.GetTransform());
            behaviour = &spit;
        }
        behaviour->DamageLayerMask = layers.targetMask;
        behaviour->CollideLayerMask = layers.targetMask;
        behaviour->selectionWeight = settings.selectionWeight;
        behaviour->attackRange = settings.attackRange;
        behaviour->cooldown = settings.cooldown;
        behaviour->active = settings.active;
        behaviour->rotationTimeDuringAttack = settings.rotationTimeDuringAttack;
        brain.attackSet.attackBehaviours.emplace_back(behaviour);
    }
}

} // namespace

engine::Prefab EnemyTemplates::MakePrefab(const EnemyKindSettings& kind, const Layers& layers) {
    return engine::Prefab("Enemy " + CombatTypeNames::Name(kind.type), [kind, layers](engine::GameObject& root) {
        root.SetLayer(layers.enemyLayer);
        auto& stats = root.AddComponent<Kelvo::StatsController::StatsController>();
        stats.stats = {Kelvo::StatsController::Stat(StatType::MaxHealth, kind.maxHealth),
                       Kelvo::StatsController::Stat(StatType::MovementSpeed, kind.movementSpeed),
                       Kelvo::StatsController::Stat(StatType::Acceleration, kind.acceleration)};
        root.AddComponent<Damageable>();
        // The hit volume reaches up to the heroes' guns even on small bodies: straight shots fly level at the
        // height they leave the gun.
        auto& collider = root.AddComponent<engine::CapsuleCollider>();
        const float hitHeight = std::max({kind.bodyHeight, kind.bodyRadius * 2.0f, MinimumHitHeight});
        collider.SetRadius(kind.bodyRadius);
        collider.SetHeight(hitHeight);
        collider.SetCenter({0.0f, hitHeight * 0.5f, 0.0f});
        auto& agent = root.AddComponent<engine::NavMeshAgent>();
        agent.SetRadius(kind.bodyRadius);
        agent.SetHeight(kind.bodyHeight);
        agent.SetSpeed(kind.movementSpeed);
        agent.SetAcceleration(kind.acceleration);
        agent.SetAngularSpeed(360.0f);

        // The model: the animator, its event relay and a plain body.
        engine::GameObject& model = engine::GameObject::Create("Model", &root.GetTransform());
        model.AddComponent<engine::Animator>(kind.animator);
        auto& transmitter = model.AddComponent<AnimatorEventTransmitter>();
        engine::GameObject& look =
            engine::Primitives::Create(engine::PrimitiveType::Capsule, "Body", kind.color, &model.GetTransform());
        look.GetTransform().SetLocalPosition({0.0f, kind.bodyHeight * 0.5f, 0.0f});
        look.GetTransform().SetLocalScale({kind.bodyRadius * 2.0f, kind.bodyHeight * 0.5f, kind.bodyRadius * 2.0f});
        // Each hit flashes the body white (the weapons it carries keep their look).
        auto& flash = root.AddComponent<DamageableEmissionChangeEffectController>();
        flash.renderers.emplace_back(look.GetComponent<engine::Renderer>());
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
        AddAttacks(root, kind, layers, brain, transmitter, animator);

        if (kind.deathKind == EnemyKindSettings::DeathKind::Animation) {
            auto& die = root.AddComponent<AnimationDeathEnemyDieBehaviour>();
            die.animationWaitTime = kind.animationWaitTime;
            die.goUndergroundAfterDeath = kind.goUndergroundAfterDeath;
            die.goUndergroundDistance = kind.goUndergroundDistance;
        } else {
            root.AddComponent<ParticlePoolExplosionEnemyDieBehaviour>().dieParticleType = kind.deathParticle;
        }
        EnemyRewardBehaviour* reward = nullptr;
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
    if (!ResolveLayers(content, layers)) {
        engine::Log::Error("enemies.json: the enemy kinds are not built");
        return false;
    }
    manager.enemyDatas.clear();
    manager.bossEnemyTypes.clear();
    manager.enemyLayerMask = engine::LayerMask::Bit(layers.enemyLayer);
    manager.enemyPoolsUsedCheck = Ticker(content.poolCheckInterval);
    manager.enemyPoolsIsUsedCheckDuration = content.poolUnusedDuration;
    for (const EnemyKindSettings& kind : content.kinds) {
        EnemyTypeData& data = manager.enemyDatas.emplace_back(kind.type, kind.name, EnemyTypeData::SavedData{});
        data.subtypes = kind.subtypes;
        data.icon = kind.icon;
        data.pool.prefab = MakePrefab(kind, layers);
        data.pool.maximumInstances = kind.poolSize;
        data.pool.dynamicSize = kind.dynamicPool;
        engine::GameObject& root = engine::GameObject::Create("EnemyPool " + CombatTypeNames::Name(kind.type), poolsParent);
        data.pool.root.Reset(&root.GetTransform());
        if (kind.isBoss) manager.bossEnemyTypes.push_back(kind.type);
    }
    manager.SortEnemyDatas();
    return true;
}

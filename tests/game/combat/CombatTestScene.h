/*
 * Builds a fresh world for a test and lets the test drive its clock. SetUp names the layers and
 * bakes the ground before it creates the managers and the party. A test then registers its kinds,
 * adds packs that draw on them, adds heroes, and moves time on with Step or StepSeconds. The
 * party's hero list and midpoint are what a test changes to steer the enemies: the list offers
 * them targets, and the midpoint decides whether a pack is awake.
 */
#pragma once
// A small battlefield for the combat tests: a flat navigation mesh, named hero and enemy layers, the enemy
// registry and projectile pools built from kinds made in code, a scripted party of plain hero objects and
// helpers to place heroes, packs and projectiles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/EnemyContent.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyPackSpawner.h"
#include "combat/EnemyTemplates.h"
#include "combat/IEnemyParty.h"
#include "combat/ProjectileContent.h"
#include "combat/ProjectileManager.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "foundation/Damageable.h"
#include "foundation/StatsController.h"

namespace combattest {

// SetUp ties these numbers to the names "Hero" and "Enemy", so an object put on the layer by
// number is also found by name.
constexpr int HeroLayer = 8;
constexpr int EnemyLayer = 9;

/// The party as enemies see it: hero objects in order, each unit being its health component.
class TestParty : public engine::Component, public IEnemyParty {
public:
    // Handles can come back null once their object is gone. Such a slot still counts in
    // PartyHeroCount, so a caller of PartyHero must accept null for an index in range.
    std::vector<engine::Handle<Damageable>> heroes;
    // Set by the test and not worked out from the heroes. Moving it 100 units away puts packs at
    // the origin to sleep, even with a hero standing beside them.
    engine::Vector3 midPoint;

    int PartyHeroCount() const override { return static_cast<int>(heroes.size()); }
    engine::Component* PartyHero(int index) const override {
        // An index outside the list gives null. A dead hero is still returned, and telling the
        // dead apart is left to IsHeroAlive.
        return index >= 0 && index < PartyHeroCount() ? heroes[static_cast<size_t>(index)].Get() : nullptr;
    }
    bool IsHeroAlive(const engine::Component& hero) const override {
        // The units handed out are health components, so the cast finds them. Another component,
        // even one on the same hero object, counts as not alive.
        auto* health = dynamic_cast<const Damageable*>(&hero);
        return health != nullptr && health->CurrentHealth() > 0.0f;
    }
    engine::Component* HeroOf(const engine::GameObject* inflictor) const override {
        // Compares object addresses, so a hit from a child of the hero is not credited to it, and
        // a null inflictor matches no hero.
        for (const auto& hero : heroes)
            if (Damageable* health = hero.Get(); health != nullptr && &health->GetGameObject() == inflictor) return health;
        return nullptr;
    }
    engine::Vector3 PartyMidPoint() const override { return midPoint; }
};

/// A plain melee bite: range 1.3, 4 damage.
inline EnemyAttackSettings MakeBite(int weight = 1, float cooldown = 1.0f) {
    EnemyAttackSettings bite;
    bite.attackRange = 1.3f;
    bite.cooldown = cooldown;
    bite.damage = 4.0f;
    bite.selectionWeight = weight;
    return bite;
}

/// One enemy kind with plain values: a melee bite (range 1.3) unless attacks are given.
inline EnemyKindSettings MakeKind(EEnemyType type, std::vector<EnemyAttackSettings> attacks = {}) {
    EnemyKindSettings kind;
    kind.type = type;
    kind.name = "Test " + std::to_string(static_cast<int>(type));
    kind.maxHealth = 30.0f;
    kind.movementSpeed = 3.0f;
    kind.bodyRadius = 0.4f;
    kind.bodyHeight = 1.0f;
    kind.animationWaitTime = 0.5f;
    kind.goUndergroundAfterDeath = false;
    kind.poolSize = 4;
    kind.strollAroundWhenIdle = false;  // tests that want strolls switch it on
    // An empty list is replaced here, so a kind from this helper has at least one attack.
    if (attacks.empty()) attacks.push_back(MakeBite());
    kind.attacks = std::move(attacks);
    return kind;
}

class Battlefield : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the other members and destroyed after them.
    // SetUp needs it in place to create objects. The pointers below belong to game objects in this
    // runtime and must not be deleted.
    engine::Runtime runtime;
    EnemyManager* enemies = nullptr;
    ProjectileManager* projectiles = nullptr;
    TestParty* party = nullptr;
    EnemyContent content;

    void SetUp() override {
        engine::LayerMask::SetLayerName(HeroLayer, "Hero");
        engine::LayerMask::SetLayerName(EnemyLayer, "Enemy");
        BuildGround();
        enemies = &engine::GameObject::Create("EnemyManager").AddComponent<EnemyManager>();
        projectiles = &engine::GameObject::Create("ProjectileManager").AddComponent<ProjectileManager>();
        party = &engine::GameObject::Create("Party").AddComponent<TestParty>();
        // TestParty is both a component and an IEnemyParty, so one object fills both arguments.
        enemies->SetParty(party, party);
    }

    static void BuildGround() {
        // The box is 1 thick and lowered by half of that, which puts its top at y = 0, where the
        // tests place heroes and packs. It is 120 wide, so the ground runs from -60 to 60 on x and
        // z, and the bounds of the build cover the same area.
        std::vector<engine::NavMeshBuildSource> sources{engine::NavMeshBuildSource::Box(
            {120.0f, 1.0f, 120.0f}, engine::Matrix4x4::Translate({0.0f, -0.5f, 0.0f}))};
        engine::NavMeshBuildSettings settings;
        ASSERT_TRUE(engine::Runtime::Current().GetSystem<engine::NavigationSystem>().BuildSync(
            sources, engine::Bounds({0, 0, 0}, {120.0f, 20.0f, 120.0f}), settings));
    }

    /// Registers the kinds (their animators built from their timings).
    void Register(std::vector<EnemyKindSettings> kinds) {
        // Works on its own copy of the list and adds the animator to each kind in place. This must
        // be done before FillRegistry, which takes the finished kinds from content.
        for (EnemyKindSettings& kind : kinds) {
            auto animator = engine::AnimatorController::Parse(EnemyContent::AnimatorJson(kind), "test kind");
            ASSERT_TRUE(animator.Ok());
            kind.animator = animator.controller;
        }
        // Replaces what an earlier call left, so a test can register the same type again with
        // other values.
        content.kinds = std::move(kinds);
        ASSERT_TRUE(EnemyTemplates::FillRegistry(*enemies, content, nullptr));
    }

    /// Projectile pools for the given templates.
    void RegisterProjectiles(std::vector<ProjectileTemplateSettings> templates) {
        ProjectileContent projectileContent;
        projectileContent.projectiles = std::move(templates);
        projectileContent.FillManager(*projectiles, nullptr);
    }

    Damageable& AddHero(const std::string& name, engine::Vector3 position, float health = 100.0f) {
        engine::GameObject& hero = engine::GameObject::Create(name);
        hero.SetLayer(HeroLayer);
        hero.GetTransform().SetPosition(position);
        // The stat is in place before Damageable is added, so that health can start at the given
        // amount.
        hero.AddComponent<Kelvo::StatsController::StatsController>().stats = {
            Kelvo::StatsController::Stat(Kelvo::StatsController::StatType::MaxHealth, health)};
        auto& collider = hero.AddComponent<engine::CapsuleCollider>();
        collider.SetRadius(0.4f);
        collider.SetHeight(1.8f);
        // The centre is half the height of 1.8, so the capsule stands on the hero's position and
        // does not sink into the ground.
        collider.SetCenter({0.0f, 0.9f, 0.0f});
        Damageable& damageable = hero.AddComponent<Damageable>();
        // The order of AddHero calls becomes the party order, which decides whom an enemy picks
        // when several heroes are in reach.
        party->heroes.emplace_back(&damageable);
        return damageable;
    }

    /// A pack at `position`, initialised and (unless `load` is false) loaded as its area would.
    template <class Spawner = EnemyPackSpawner>
    Spawner& AddPack(EEnemyType type, engine::Vector3 position, int count, float refill = 30.0f, bool load = true) {
        engine::GameObject& object = engine::GameObject::Create("Pack " + std::to_string(static_cast<int>(type)));
        object.GetTransform().SetPosition(position);
        Spawner& spawner = object.AddComponent<Spawner>();
        // The settings go in before LoadableInitialize. With `load` true the units exist on
        // return, and tests read Enemies().front() without a step in between.
        spawner.enemyType = type;
        spawner.enemyCount = count;
        spawner.timeToReplenishAnEnemy = refill;
        // Units are scattered around the pack's position, so a test that needs an exact place sets
        // it afterwards.
        spawner.spawnAreaRadius = 1.0f;
        spawner.LoadableInitialize();
        if (load) spawner.OnAreaLoaded();
        return spawner;
    }

    void Step(int frames = 1) { runtime.StepFrames(frames); }
    void StepSeconds(float seconds, float frame = 1.0f / 60.0f) { runtime.StepSeconds(seconds, frame); }
};

} // namespace combattest

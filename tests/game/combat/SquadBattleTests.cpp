/*
 * Plays whole squads against enemies and checks weapon choice, firing rhythm, targeting and melee
 * hits. BuildBattle loads the content and builds the scene, the game is started, enemies are
 * placed, and the simulation is stepped frame by frame while subscribed callbacks record what
 * happened. Tests that need exact timings build the battle unarmed and give the hero a weapon made
 * by Gun or Blade and wrapped by Loadout. Expected times carry a tolerance of a few frames,
 * because events can only fall on a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/CombatScene.h"
#include "combat/Enemy.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyPackSpawner.h"
#include "combat/HeroWeaponsBuilder.h"
#include "combat/MeleeWeapon.h"
#include "combat/MultipleProjectileRangeWeapon.h"
#include "combat/Projectile.h"
#include "combat/ProjectileManager.h"
#include "combat/RangeWeapon.h"
#include "combat/WeaponController.h"
#include "combat/WeaponStateController.h"
#include "combat/WeaponTargetChecker.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/json/JsonSerializer.h"
#include "engine/physics/SphereCollider.h"
#include "foundation/Damageable.h"
#include "foundation/StatsController.h"
#include "heroes/CharacterAnimatorController.h"
#include "game/heroes/HeroTestScene.h"
#include "heroes/CharacterInteractable.h"
#include "heroes/CharacterInteractionController.h"
#include "world/AreaContent.h"

namespace {

using engine::Vector3;

class SquadBattleTest : public herotest::HeroSceneTest {
protected:
    CombatScene::Objects combat;

    /// The heroes and the combat side (weapons from content unless `armFromContent` is false).
    void BuildBattle(std::vector<ECharacterType> heroes, bool armFromContent = true) {
        // With armFromContent false the weapon content is still loaded, but the test has to arm
        // the hero itself through HeroWeaponsBuilder.
        herotest::SceneOptions options;
        options.defaults = std::move(heroes);
        Build(options);
        world->start = {0, 0, 0};
        CombatScene::Content content;
        ASSERT_TRUE(ProjectileContent::Load(content.projectiles));
        ASSERT_TRUE(EnemyContent::Load(content.enemies));
        ASSERT_TRUE(WeaponsContent::Load(content.weapons));
        content.enemies.testGroundSpawners.clear();  // each test places its own enemies
        combat = CombatScene::Build(content, true, true, armFromContent);
    }
    EnemyPackSpawner& Pack(const char* type, Vector3 position, int count, bool dummies = false) {
        AreaSpawner record;
        record.name = std::string("Pack ") + type;
        record.enemyType = type;
        record.enemyCount = count;
        // Far longer than the stretches of time these tests run, so a killed enemy is not replaced
        // and kill counts stay exact.
        record.timeToReplenishAnEnemy = 1000.0f;
        // A dummy stands exactly on its point, which the tests with measured distances rely on.
        record.spawnAreaRadius = dummies ? 0.0f : 1.5f;
        record.activationRange = 20.0f;
        record.isDummies = dummies;
        record.source = "test";
        EnemyPackSpawner* pack = CombatScene::BuildSpawner(record, position, nullptr);
        EXPECT_NE(pack, nullptr);
        pack->LoadableInitialize();
        pack->OnAreaLoaded();
        return *pack;
    }
    /// A training dummy (takes no damage, never moves) at the point.
    Enemy& Dummy(Vector3 position) { return *Pack("Droid", position, 1, true).Enemies().front().Get(); }
    // A target for gathering: a small sphere on the ResourceNode layer, since both targeting and
    // weapon choice go by layer.
    CharacterInteractable& Node(Vector3 position) {
        engine::GameObject& node = engine::GameObject::Create("Node");
        node.SetLayer(engine::LayerMask::NameToLayer(LayerTable::ResourceNode));
        node.GetTransform().SetPosition(position);
        node.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        return node.AddComponent<CharacterInteractable>();
    }
    CharacterInteractable* Target(Character& hero) { return hero.InteractionController()->CurrentInteractable(); }
};

// A ranged weapon that damages the Enemy layer. Its period is the time from shot to shot, and
// withoutDelay drops the wait before the first one.
WeaponSettings Gun(WeaponType type, float period, bool withoutDelay = false) {
    WeaponSettings gun;
    gun.type = type;
    gun.damageLayers = {"Enemy"};
    gun.projectileType = ProjectileType::LaserBulletRed;
    gun.projectileSpeed = 20.0f;
    gun.firePeriod = period;
    gun.startAttackWithoutDelay = withoutDelay;
    return gun;
}

// A melee weapon for one layer; trigger names the animator parameter that starts its swing.
WeaponSettings Blade(WeaponType type, const char* layer, const char* trigger) {
    WeaponSettings blade;
    blade.type = type;
    blade.weaponClass = WeaponSettings::Class::Melee;
    blade.damageLayers = {layer};
    blade.attackTrigger = trigger;
    return blade;
}

// The first weapon becomes the default, so the list must not be empty.
HeroWeaponsSettings Loadout(ECharacterType hero, std::vector<WeaponSettings> weapons) {
    HeroWeaponsSettings settings;
    settings.hero = hero;
    // Has to be read before the list is moved away below.
    settings.defaultWeapon = weapons.front().type;
    settings.weaponCheckPosition = {0.0f, 1.0f, 0.0f};
    settings.weaponCheckRadius = 9.0f;
    settings.weapons = std::move(weapons);
    return settings;
}

// The gun and the claw both cover Enemy, the pickaxe covers ResourceNode and nothing covers
// Obstacle, so the three lookups meet a tie, a single match and no match.
TEST_F(SquadBattleTest, TheWeaponForATargetIsTheFirstWhoseLayersHoldItsLayer) {
    BuildBattle({ECharacterType::SpaceSoldier}, false);
    StartNewGame();
    Character& hero = *Hero(ECharacterType::SpaceSoldier);
    WeaponController& weapons = *HeroWeaponsBuilder::Build(
        hero, Loadout(ECharacterType::SpaceSoldier, {Gun(WeaponType::LaserGun, 1.0f),
                                                     Blade(WeaponType::Pickaxe, "ResourceNode", "PickAxe"),
                                                     Blade(WeaponType::Claw, "Enemy", "Attack")}));
    const int enemy = engine::LayerMask::NameToLayer(LayerTable::Enemy);
    const int node = engine::LayerMask::NameToLayer(LayerTable::ResourceNode);
    const int obstacle = engine::LayerMask::NameToLayer(LayerTable::Obstacle);
    EXPECT_EQ(weapons.FindWeaponTypeForTargetLayer(enemy), WeaponType::LaserGun);  // the earlier of two
    EXPECT_EQ(weapons.FindWeaponTypeForTargetLayer(node), WeaponType::Pickaxe);
    EXPECT_EQ(weapons.FindWeaponTypeForTargetLayer(obstacle), WeaponType::LaserGun);  // the default
    // Only the lookup by type falls back to the default weapon; this one answers null when no
    // weapon holds the layer.
    EXPECT_EQ(weapons.FindWeaponForLayer(obstacle), nullptr);
    EXPECT_TRUE(hero.IsRangedCharacter());
    // The attack weapon is the claw here, even though the gun is the default and comes first in
    // the list.
    EXPECT_EQ(weapons.AttackWeapon(), weapons.FindWeapon(WeaponType::Claw));

    Weapon& gun = *weapons.FindWeapon(WeaponType::LaserGun);
    Weapon& pickaxe = *weapons.FindWeapon(WeaponType::Pickaxe);
    Step(0.5f);
    ASSERT_EQ(weapons.CurrentWeapon(), &gun);
    // Starts the swap: the pickaxe is current at once, while the gun is still shrinking away.
    weapons.ChangeWeaponForTargetLayer(node);
    EXPECT_EQ(weapons.CurrentWeapon(), &pickaxe);
    Step(0.1f);  // the gun is half way through its 0.2 s scale-out...
    weapons.ChangeWeaponForTargetLayer(enemy);  // ...when it is switched back in
    Step(0.5f);
    // If the interrupted scale-out were left running, it would finish after the switch and leave
    // the gun hidden or shrunk. The half second is long enough for that to show.
    EXPECT_TRUE(gun.GetGameObject().ActiveSelf());
    EXPECT_TRUE(gun.isOn);
    EXPECT_FLOAT_EQ(gun.GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(pickaxe.GetGameObject().ActiveSelf());
}

// A stored range of zero counts as not yet computed, so the range may be asked for before the
// settings are filled in.
TEST_F(SquadBattleTest, TheAttackRangeIsComputedOnceUnlessItComesOutZero) {
    auto& controller = engine::GameObject::Create("Weapons").AddComponent<WeaponController>();
    controller.weaponCheckRadius = 0.0f;
    controller.weaponCheckPosition = {0.0f, 1.0f, 0.0f};
    EXPECT_FLOAT_EQ(controller.AttackRange(), 0.0f);
    controller.weaponCheckRadius = 4.0f;
    controller.weaponCheckPosition = {0.0f, 1.0f, 2.0f};
    // The range is the radius plus the forward offset of the check position: 4 + 2 = 6. The height
    // of 1 adds nothing, as the zero above shows.
    EXPECT_FLOAT_EQ(controller.AttackRange(), 6.0f);
    controller.weaponCheckRadius = 10.0f;
    // Computing again would give 10 + 2 = 12; the 6 proves that the first non-zero result is kept.
    EXPECT_FLOAT_EQ(controller.AttackRange(), 6.0f);
}

TEST_F(SquadBattleTest, ASensorReportsAtMostTenAndNothingOnceItIsSwitchedOff) {
    BuildBattle({ECharacterType::LogerLuke}, false);
    StartNewGame();
    Character& hero = *Hero(ECharacterType::LogerLuke);
    WeaponSettings blade = Blade(WeaponType::Chainsaw_EnemyKiller, "Enemy", "ChainSaw");
    // The box is 8 wide and 4 deep around z = 3, so it spans x from -4 to 4 and z from 1 to 5.
    blade.sensorBox = engine::Bounds({0.0f, 1.0f, 3.0f}, {8.0f, 2.0f, 4.0f});
    WeaponController& weapons = *HeroWeaponsBuilder::Build(hero, Loadout(ECharacterType::LogerLuke, {blade}));
    weapons.ToggleWeaponCheck(true);
    // At the origin without rotation the box has the same coordinates in the hero's space as in
    // the world, so the dummies can be placed by plain numbers.
    hero.GetTransform().SetPositionAndRotation({0, 0, 0}, engine::Quaternion::Identity());
    // Twelve dummies from x = -3 to x = 2.5, all of them inside the box, so two have to go
    // unreported.
    for (int i = 0; i < 12; ++i) Dummy({-3.0f + 0.5f * static_cast<float>(i), 0.0f, 3.0f});
    WeaponTargetChecker& sensor = *weapons.CurrentWeapon()->TargetChecker();
    sensor.Check();
    EXPECT_EQ(sensor.HitCount(), 10);
    sensor.SetEnabled(false);
    // No new check has run since the ten hits, so switching off must by itself make the sensor
    // answer that it has no target.
    EXPECT_FALSE(sensor.HasAnyTarget());
}

// Shots of the hero's gun at a dummy straight ahead, as times since the weapon entered combat.
class FireCadenceTest : public SquadBattleTest {
protected:
    // Arms the hero with the gun, steps for the given seconds and returns the shot times, counted
    // from the frame in which the weapon entered combat.
    std::vector<float> Shots(WeaponSettings gun, float seconds) {
        BuildBattle({ECharacterType::SpaceSoldier}, false);
        StartNewGame();
        Step(0.5f);
        Character& hero = *Hero(ECharacterType::SpaceSoldier);
        WeaponController& weapons = *HeroWeaponsBuilder::Build(hero, Loadout(ECharacterType::SpaceSoldier, {gun}));
        weapons.ToggleWeaponCheck(true);
        auto& rangeWeapon = *static_cast<RangeWeapon*>(weapons.CurrentWeapon());
        std::vector<float> shots;
        // Subscribed before the dummy exists, so the first shot cannot be missed.
        rangeWeapon.projectileFire.Subscribe([&shots](Projectile*) { shots.push_back(engine::Time::TimeF()); });
        Vector3 ahead = hero.GetTransform().Position() + hero.GetTransform().Forward() * 5.0f;
        Dummy(ahead);
        // A negative value means that combat has not begun; only the first frame in combat is
        // stored.
        float entered = -1.0f;
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            runtime.Step();
            // The state is read after the step, so the noted time is that of the frame that has
            // just run, on the same clock as the shots.
            if (entered < 0.0f && rangeWeapon.WeaponStateController()->IsInCombat()) entered = engine::Time::TimeF();
        }
        EXPECT_GE(entered, 0.0f);
        // Turns times on the game clock into times since combat began.
        for (float& shot : shots) shot -= entered;
        return shots;
    }
};

TEST_F(FireCadenceTest, TheFirstShotFollowsATenthOfTheIntervalAndTheRestFollowTheInterval) {
    std::vector<float> shots = Shots(Gun(WeaponType::LaserGun, 1.0f), 4.0f);
    // With a first shot near 0.31 s and one more each second, four seconds leave room for at least
    // three.
    ASSERT_GE(shots.size(), 3u);
    // A tenth of the interval, then the attack clip's AttackStarted (0.35 of its 0.6 s).
    EXPECT_NEAR(shots[0], 0.1f + 0.21f, 0.04f);
    // The gaps are measured between neighbours, so a small error in one shot does not add up over
    // the later ones.
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 1.0f, 0.04f);
}

TEST_F(FireCadenceTest, WithoutADelayTheAttackStartsOnTheFrameTheTargetIsSeen) {
    std::vector<float> shots = Shots(Gun(WeaponType::LaserGun, 1.0f, true), 1.0f);
    ASSERT_GE(shots.size(), 1u);
    // Without the tenth of the interval only the clip's own 0.35 * 0.6 = 0.21 s remains before the
    // shot.
    EXPECT_NEAR(shots[0], 0.21f, 0.04f);
}

// Runs three phases with one gun: a full burst, a burst cut after four shots, and the bursts that
// follow once the target is back.
TEST_F(SquadBattleTest, ABurstUsesItsSpawnPointsInTurnAndACutBurstKeepsItsRemainingShots) {
    BuildBattle({ECharacterType::Aerobot}, false);
    StartNewGame();
    Step(0.5f);
    Character& hero = *Hero(ECharacterType::Aerobot);
    WeaponSettings gun = Gun(WeaponType::MachineGun, 0.5f);
    gun.weaponClass = WeaponSettings::Class::MultipleRange;
    gun.projectilesPerBurst = 10;
    gun.delayBetweenProjectiles = 0.2f;
    gun.burstPeriod = 0.5f;
    // A narrow lane one unit wide and nine long in front of the hero; moving the dummy sideways is
    // enough to lose it.
    gun.sensorBox = engine::Bounds({0.0f, 0.5f, 4.5f}, {1.0f, 1.0f, 9.0f});
    // The points differ in height by 0.3, which lets a shot be traced back to its point later.
    gun.spawnPoints = {Vector3(0.0f, -0.2f, 0.4f), Vector3(0.0f, 0.1f, 0.4f), Vector3(0.0f, 0.4f, 0.4f)};
    WeaponController& weapons = *HeroWeaponsBuilder::Build(hero, Loadout(ECharacterType::Aerobot, {gun}));
    weapons.ToggleWeaponCheck(true);
    auto& burst = *static_cast<MultipleProjectileRangeWeapon*>(weapons.CurrentWeapon());
    // The first point is the lowest, so the heights of the shots are measured from it.
    const float muzzleHeight = burst.projectileSpawnPoints[0]->GetTransform().Position().y;
    Vector3 ahead = hero.GetTransform().Position() + hero.GetTransform().Forward() * 5.0f;
    Enemy& dummy = Dummy(ahead);

    // Every flight that starts is a shot; its height tells its spawn point.
    struct Shot {
        float time;
        int point;
    };
    std::vector<Shot> shots;
    // Holds the last counted flight for each slot of the pool. Projectiles are reused, so the
    // object alone cannot tell a new shot from an old one, but its flight id can.
    std::vector<std::uint32_t> flights;
    Pool<Projectile>& pool = *ProjectileManager::Instance()->GetPoolByType(ProjectileType::LaserBulletRed);
    auto record = [&] {
        for (size_t i = 0; i < pool.SpawnedObjects().size(); ++i) {
            Projectile* p = pool.SpawnedObjects()[i].Get();
            if (flights.size() <= i) flights.resize(i + 1, 0);
            // Skips empty slots, flights already counted and projectiles that are not in the air.
            if (p == nullptr || p->FlightId() == flights[i] || p->state != Projectile::State::Shot) continue;
            flights[i] = p->FlightId();
            // A shot 0.3 above the lowest point gives 0.3 / 0.3 = 1, the second point; rounding
            // absorbs small deviations.
            int point = static_cast<int>(std::lround((p->GetTransform().Position().y - muzzleHeight) / 0.3f));
            shots.push_back({engine::Time::TimeF(), point});
        }
    };
    // The limit on game time ends the loop if the gun stops firing; the size check below then
    // reports it.
    while (shots.size() < 10 && engine::Time::TimeF() < 20.0f) {
        runtime.Step();
        record();
    }
    ASSERT_EQ(shots.size(), 10u);
    for (size_t i = 0; i < shots.size(); ++i) {
        // Ten shots over three points run 0, 1, 2, 0 and so on, ending on point 0 again.
        EXPECT_EQ(shots[i].point, static_cast<int>(i % 3)) << i;
        if (i > 0) {
            EXPECT_NEAR(shots[i].time - shots[i - 1].time, 0.2f, 0.03f) << i;
        }
    }
    // The count is full again once the tenth shot is out, not only when the next burst begins.
    EXPECT_EQ(burst.BulletCount(), 10);

    // The next burst loses its target after four shots: the one after it fires the six left, then ten.
    shots.clear();
    while (shots.size() < 4 && engine::Time::TimeF() < 40.0f) {
        runtime.Step();
        record();
    }
    ASSERT_EQ(shots.size(), 4u);
    // Thirty units to the side is well outside the lane, so the weapon sees no target on its next
    // checks.
    dummy.GetTransform().SetPosition(ahead + Vector3(30.0f, 0.0f, 0.0f));
    Step(1.0f);
    EXPECT_FALSE(burst.WeaponStateController()->IsInCombat());
    // Ten less the four fired. Leaving combat must not refill the count.
    EXPECT_EQ(burst.BulletCount(), 6);
    dummy.GetTransform().SetPosition(ahead);
    shots.clear();
    // Eight seconds are plenty: the six left take about 1 s and a full burst about 1.8 s, with a
    // short rest between.
    for (int i = 0; i < 60 * 8; ++i) {
        runtime.Step();
        record();
    }
    // Bursts are told apart by the rest between them.
    std::vector<int> bursts{1};
    for (size_t i = 1; i < shots.size(); ++i) {
        // Shots in a burst are 0.2 s apart, so a gap above 0.3 s marks the start of a new burst.
        if (shots[i].time - shots[i - 1].time > 0.3f) {
            bursts.push_back(1);
        } else {
            ++bursts.back();
        }
    }
    ASSERT_GE(bursts.size(), 2u);
    EXPECT_EQ(bursts[0], 6);
    EXPECT_EQ(bursts[1], 10);
}

TEST_F(SquadBattleTest, AutoTargetingGivesEnemiesWithinEachHerosReachAndElseNodes) {
    BuildBattle({ECharacterType::SpaceSoldier, ECharacterType::LogerLuke});
    Own({ECharacterType::SpaceSoldier, ECharacterType::LogerLuke});
    Start(Record({ECharacterType::SpaceSoldier, ECharacterType::LogerLuke}, 0));  // heroes can die after the first run
    Step(0.5f);
    Character& ranged = *Hero(ECharacterType::SpaceSoldier);
    Character& melee = *Hero(ECharacterType::LogerLuke);
    Vector3 mid = roster->CharactersMidPoint();
    // Six units out: within the soldier's reach but not within the melee hero's.
    Enemy& enemy = Dummy(mid + Vector3(0.0f, 0.0f, 6.0f));
    CharacterInteractable& node = Node(mid + Vector3(-4.0f, 0.0f, 0.0f));
    // Runs the targeting by hand, so its result can be read at once without stepping the game.
    interaction->StartChecking();
    EXPECT_EQ(Target(ranged), &enemy);
    EXPECT_EQ(Target(melee), &node);  // the enemy is beyond its reach of 5

    // A hero fighting an enemy keeps it; one gathering switches to an enemy that comes within reach.
    Enemy& closer = Dummy(mid + Vector3(0.0f, 0.0f, 2.0f));
    interaction->StartChecking();
    // The newcomer is only 2 away against 6, yet the soldier stays with the enemy it already has.
    EXPECT_EQ(Target(ranged), &enemy);
    EXPECT_EQ(Target(melee), &closer);

    // A dead hero is offered nothing.
    Kill(melee);
    interaction->StartChecking();
    // The closer enemy is still there, so the target is empty because of the hero's death and not
    // for want of enemies.
    EXPECT_EQ(Target(melee), nullptr);

    // Nothing around: every target is dropped, and the heroes stay where they are.
    for (Enemy* unit : {&enemy, &closer}) unit->GetTransform().SetPosition(mid + Vector3(60.0f, 0.0f, 0.0f));
    node.GetTransform().SetPosition(mid + Vector3(-60.0f, 0.0f, 0.0f));
    Vector3 where = ranged.GetTransform().Position();
    interaction->StartChecking();
    EXPECT_EQ(Target(ranged), nullptr);
    // Losing its target must not send the hero walking; the tiny tolerance only covers rounding.
    EXPECT_LT((ranged.GetTransform().Position() - where).Magnitude(), 0.01f);
    EXPECT_FALSE(interaction->HasAnyEnemyTarget());
}

TEST_F(SquadBattleTest, OfTwoEnemiesAtTheSameDistanceTheLaterFoundIsTaken) {
    BuildBattle({ECharacterType::SpaceSoldier});
    StartNewGame();
    Step(0.5f);
    Character& hero = *Hero(ECharacterType::SpaceSoldier);
    Vector3 at = hero.GetTransform().Position();
    Dummy(at + Vector3(3.0f, 0.0f, 0.0f));
    Enemy& later = Dummy(at + Vector3(-3.0f, 0.0f, 0.0f));
    interaction->StartChecking();
    // Both dummies are 3 units away, so distance cannot decide and the order in which they are
    // found does.
    EXPECT_EQ(Target(hero), &later);
}

TEST_F(SquadBattleTest, ADeadEnemyReleasesTheHeroesThatTargetedIt) {
    BuildBattle({ECharacterType::SpaceSoldier, ECharacterType::Archer});
    StartNewGame();
    Step(0.5f);
    Vector3 mid = roster->CharactersMidPoint();
    EnemyPackSpawner& pack = Pack("Slime_TEST", mid + Vector3(0.0f, 0.0f, 4.0f), 1);
    Enemy& slime = *pack.Enemies().front().Get();
    // The pack spreads its enemies by up to 1.5 units, so the slime is put back on the exact point
    // to be in reach of both heroes.
    slime.GetTransform().SetPosition(mid + Vector3(0.0f, 0.0f, 4.0f));
    interaction->StartChecking();
    ASSERT_EQ(Target(*Hero(ECharacterType::SpaceSoldier)), &slime);
    ASSERT_EQ(Target(*Hero(ECharacterType::Archer)), &slime);
    // One blow well above its health, dealt in the name of the archer alone; the soldier has to be
    // released as well.
    slime.Health()->ReceiveDamage(1000.0f, &Hero(ECharacterType::Archer)->GetGameObject(), {}, {});
    EXPECT_EQ(Target(*Hero(ECharacterType::SpaceSoldier)), nullptr);
    EXPECT_EQ(Target(*Hero(ECharacterType::Archer)), nullptr);
    // No frame is stepped after the damage, so the release has to happen within the death itself.
    EXPECT_EQ(slime.InteractorCount(), 0);
    EXPECT_EQ(EnemyManager::Instance()->KillCount(EEnemyType::Slime_TEST), 1);
}

TEST_F(SquadBattleTest, ASquadStandingByAPackKillsItAndCountsTheKills) {
    BuildBattle({ECharacterType::SpaceSoldier, ECharacterType::Archer, ECharacterType::LogerLuke});
    // Placed before the game starts, 9 units from the squad's start and so inside the pack's
    // activation range of 20.
    EnemyPackSpawner& pack = Pack("Slimy", {0, 0, 9}, 3);
    int killed = 0;
    pack.OnSingleEnemyKilled.Subscribe([&killed] { ++killed; });
    StartNewGame();
    Step(20.0f);
    EXPECT_EQ(killed, 3);
    EXPECT_EQ(EnemyManager::Instance()->KillCount(EEnemyType::Slimy), 3);
    // The report has to agree with the manager's own count.
    EXPECT_EQ(CombatScene::Report()["kills"]["10"], 3);
    EXPECT_EQ(CombatScene::Report()["heroesAlive"], 3);
}

// A plain damageable block on the enemies' layer: melee sensors and hit boxes see it, heroes never walk to it.
Damageable& Block(Vector3 position) {
    engine::GameObject& block = engine::GameObject::Create("Block");
    block.SetLayer(engine::LayerMask::NameToLayer(LayerTable::Enemy));
    block.GetTransform().SetPosition(position);
    // Enough health to outlast any number of swings in a test, so hits can be counted without the
    // block dying.
    block.AddComponent<Kelvo::StatsController::StatsController>().stats = {
        Kelvo::StatsController::Stat(Kelvo::StatsController::StatType::MaxHealth, 100000.0f)};
    auto& collider = block.AddComponent<engine::CapsuleCollider>();
    collider.SetRadius(0.4f);
    collider.SetHeight(1.8f);
    // Half the height of 1.8, so the capsule stands with its foot on the block's position.
    collider.SetCenter({0.0f, 0.9f, 0.0f});
    return block.AddComponent<Damageable>();
}

TEST_F(SquadBattleTest, AMeleeSwingHitsOnceWithinItsWindowAndEverySwingHitsAgain) {
    BuildBattle({ECharacterType::SamuRye});
    StartNewGame();
    Step(0.5f);
    Character& hero = *Hero(ECharacterType::SamuRye);
    CharacterAnimatorController& animator = *hero.GetComponentInChildren<CharacterAnimatorController>(true);
    // Close enough to be struck from where the hero stands, since a block does not draw heroes
    // towards it.
    Damageable& block = Block(hero.GetTransform().Position() + hero.GetTransform().Forward() * 1.2f);
    // Swing starts, swing ends and hits, each on the same clock, to be matched by index below.
    std::vector<double> starts, ends, hits;
    animator.AttackStarted.Subscribe([&] { starts.push_back(engine::Time::TimeSinceStart()); });
    animator.AttackCompleted.Subscribe([&] { ends.push_back(engine::Time::TimeSinceStart()); });
    block.OnReceivedDamage.Subscribe(
        [&](float, Vector3, Vector3, engine::GameObject*) { hits.push_back(engine::Time::TimeSinceStart()); });
    Step(3.0f);
    ASSERT_GE(starts.size(), 2u);
    ASSERT_GE(hits.size(), 2u);
    // One hit per swing, each after its window opened and before it closed.
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(i);
        // A hit without a swing of its own would break the matching, so the loop stops there.
        ASSERT_LT(i, starts.size());
        EXPECT_GE(hits[i], starts[i]);
        // The last swing may still be open when the time is up, so there can be fewer ends than
        // starts.
        if (i < ends.size()) {
            EXPECT_LE(hits[i], ends[i]);
        }
        if (i + 1 < starts.size()) {
            EXPECT_LT(hits[i], starts[i + 1]);
        }
    }
    EXPECT_LE(hits.size(), starts.size());
    // The newest swing may not have landed yet: three starts allow two or three hits, but not one.
    EXPECT_GE(hits.size() + 1, starts.size());
}

TEST_F(SquadBattleTest, AMeleeSwingWhoseEndIsLostIsEndedAndTheWeaponSwingsAgain) {
    BuildBattle({ECharacterType::SamuRye});
    StartNewGame();
    Step(0.5f);
    Character& hero = *Hero(ECharacterType::SamuRye);
    CharacterAnimatorController& animator = *hero.GetComponentInChildren<CharacterAnimatorController>(true);
    Block(hero.GetTransform().Position() + hero.GetTransform().Forward() * 1.2f);
    bool started = false;
    animator.AttackStarted.Subscribe([&] { started = true; });
    // Single frames, for at most two seconds, so the clip can be stopped in the very frame in
    // which the swing opens.
    for (int frame = 0; frame < 120 && !started; ++frame) Step(1.0f / 60.0f);
    ASSERT_TRUE(started);
    // The clip stops mid-swing: its AttackCompleted never comes.
    engine::Animator& clips = *animator.GetAnimator();
    clips.SetEnabled(false);
    // The cast also proves that the hero holds a melee weapon and not some other kind.
    auto* sword = dynamic_cast<MeleeWeapon*>(hero.GetComponentInChildren<WeaponController>(true)->CurrentWeapon());
    ASSERT_NE(sword, nullptr);
    Step(2.0f);
    // Two seconds after the clip stopped the weapon still waits for the end of the swing.
    EXPECT_TRUE(sword->WeaponStateController()->IsFiring());
    EXPECT_FALSE(clips.GetBool("Attack"));  // no new swing asked for yet
    // The wait has to run out between 2.0 and 2.7 s after the clip stopped; changing it beyond
    // those bounds fails one of the two halves of this test.
    Step(0.7f);
    EXPECT_TRUE(clips.GetBool("Attack"));  // the lost swing was ended and the next one asked for
    EXPECT_TRUE(sword->WeaponStateController()->IsFiring());
}

} // namespace

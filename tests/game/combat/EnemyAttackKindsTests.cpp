/*
 * Starts attacks by hand and checks when they strike, whom they hit and what their warning shapes
 * show. The fixture keeps packs asleep, so an attack begins when the test asks for it. Unit
 * returns the first behaviour of a new enemy. A test then either lets time pass, for attacks that
 * run on a timer, or sends animation events by name through Transmitter. Outcomes are read from
 * hero health, from the projectiles in flight and from the flag that holds the unit's strolling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CombatTestScene.h"
#include "combat/AnimationAreaProjectileAttackBehaviour.h"
#include "combat/AnimationProjectileMultipleAttackBehaviour.h"
#include "combat/AnimatorEventTransmitter.h"
#include "combat/AreaSimpleMeleeAttackBehaviour.h"
#include "combat/BossRollAttackBehaviour.h"
#include "combat/Enemy.h"
#include "combat/EnemyAttackController.h"
#include "combat/EnemyNavigationController.h"
#include "combat/ExplosiveAttackBehaviour.h"
#include "combat/Projectile.h"
#include "combat/SimpleProjectileAttackBehaviour.h"
#include "combat/StandartCircularFillPreview.h"
#include "combat/StandartStraightFillPreview.h"
#include "combat/TelegraphTemplates.h"
#include "combat/WithPreviewMeleeAttackBehaviour.h"
#include "combat/StandartConeFillPreview.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"

namespace {

using namespace combattest;
using Kind = EnemyAttackSettings::Kind;

// Values not set here, such as the cooldown of 1 second, come from MakeBite. The projectile fields
// are filled whatever the kind, and their type must be the one SetUp made a pool for, or ShotsOut
// would look in the wrong place.
EnemyAttackSettings Attack(Kind kind, float range, float damage) {
    EnemyAttackSettings attack = MakeBite();
    attack.kind = kind;
    attack.attackRange = range;
    attack.damage = damage;
    attack.projectileType = ProjectileType::MutantPlantSpit;
    attack.projectileSpeed = 5.0f;
    attack.projectileTravelDistance = 20.0f;
    attack.fireAt = {0.5f};
    return attack;
}

class EnemyAttackKindsTest : public Battlefield {
protected:
    void SetUp() override {
        Battlefield::SetUp();
        party->midPoint = {100, 0, 0};  // the packs sleep, so their brains leave the behaviours to the tests
        ProjectileTemplateSettings spit;
        spit.type = ProjectileType::MutantPlantSpit;
        RegisterProjectiles({spit});
    }
    /// One unit of the kind at the origin facing +z, and its first attack behaviour.
    template <class Behaviour>
    Behaviour& Unit(EnemyKindSettings kind, engine::Vector3 at = {0, 0, 0}) {
        // Registers on the first call. A later call in the same test uses just the type of its
        // kind, so a second unit must be of the kind already registered.
        if (!registered) Register({kind});
        registered = true;
        EnemyPackSpawner& pack = AddPack(kind.type, at, 1);
        Step();
        // Points to the latest unit made. A test with two units has to save the first or second
        // pointer itself, since Transmitter follows this one.
        unit = pack.Enemies().front().Get();
        // Undoes the scatter of the spawn and any turn made in the frame before, so distances and
        // directions in the tests can be counted from `at` and +z.
        unit->GetTransform().SetPositionAndRotation(at, engine::Quaternion::Identity());
        // The cast also checks that the attack's kind was turned into the behaviour class the test
        // names.
        auto* behaviour = dynamic_cast<Behaviour*>(unit->AttackController()->attackSet.attackBehaviours[0].Get());
        EXPECT_NE(behaviour, nullptr);
        return *behaviour;
    }
    std::vector<Projectile*> ShotsOut() {
        std::vector<Projectile*> out;
        // A projectile that is out of the pool but not yet flying is left out, so an empty result
        // means nothing has been fired, not that nothing is charging.
        for (const auto& handle : projectiles->GetPoolByType(ProjectileType::MutantPlantSpit)->SpawnedObjects())
            if (Projectile* p = handle.Get(); p != nullptr && p->state == Projectile::State::Shot) out.push_back(p);
        return out;
    }
    // Lets a test play the part of the animation clip: an event sent here reaches the behaviour at
    // once, without waiting for a frame.
    AnimatorEventTransmitter& Transmitter() { return *unit->GetComponentInChildren<AnimatorEventTransmitter>(true); }

    Enemy* unit = nullptr;
    bool registered = false;
};

TEST_F(EnemyAttackKindsTest, ASlamHitsAllAroundWhenItsCircleHasFilledFromEmptyToFull) {
    EnemyAttackSettings slam = Attack(Kind::Slam, 2.0f, 10.0f);
    slam.gettingReadyTime = 0.8f;
    auto& behaviour = Unit<AreaSimpleMeleeAttackBehaviour>(MakeKind(EEnemyType::Boggie, {slam}));
    // The slam reaches 2: this hero stands 1.5 behind the unit and is hit, while the next one
    // stands 3 to the side and is not.
    Damageable& behind = AddHero("Behind", {0, 0, -1.5f});
    Damageable& away = AddHero("Away", {3.0f, 0, 0});
    StandartCircularFillPreview& circle = *behaviour.attackPreview;
    engine::Transform& filler = circle.filler->GetTransform();

    behaviour.PerformAttack();
    EXPECT_TRUE(circle.GetGameObject().ActiveSelf());
    // The circle itself is scaled to the range, and its filler runs from 0 to 1 inside it as the
    // share of the waiting time that has passed.
    EXPECT_FLOAT_EQ(circle.GetTransform().LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(filler.LocalScale().x, 0.0f);
    EXPECT_TRUE(unit->strollAroundHoldFlag);
    // Half of the 0.8 seconds has passed, so the filler is near 0.5.
    StepSeconds(0.4f);
    EXPECT_NEAR(filler.LocalScale().x, 0.5f, 0.05f);
    // Now at 0.78 of 0.8 seconds: the circle is about 97 percent full and the blow must not have
    // landed. The next 0.05 seconds carry it past the end.
    StepSeconds(0.38f);
    EXPECT_EQ(behind.CurrentHealth(), 100.0f);
    EXPECT_TRUE(behaviour.IsPerforming());
    EXPECT_GT(filler.LocalScale().x, 0.95f);
    StepSeconds(0.05f);
    EXPECT_EQ(behind.CurrentHealth(), 90.0f);  // no angle test: behind the enemy too
    EXPECT_EQ(away.CurrentHealth(), 100.0f);
    EXPECT_FALSE(behaviour.IsPerforming());
    // The hold has to end with the attack, or the unit would stay held from strolling.
    EXPECT_FALSE(unit->strollAroundHoldFlag);
    EXPECT_FALSE(circle.GetGameObject().ActiveSelf());
}

TEST_F(EnemyAttackKindsTest, ARollOfSixAtSpeedThreeLastsTwoSecondsAndHitsEachHeroOnce) {
    EnemyAttackSettings roll = Attack(Kind::Roll, 6.0f, 10.0f);
    roll.gettingReadyTime = 0.5f;
    roll.rollDistance = 6.0f;
    roll.hitRadius = 1.2f;
    EnemyKindSettings kind = MakeKind(EEnemyType::Horn_Boss, {roll});
    kind.isBoss = true;
    kind.movementSpeed = 3.0f;
    auto& behaviour = Unit<BossRollAttackBehaviour>(kind);
    // Both heroes stand on the path of 6 units along +z. With a hit radius of 1.2, the boss needs
    // 2.4 units, or 0.8 seconds at speed 3, to pass one of them. A hit repeated by frame would
    // take far more than 10 health.
    Damageable& first = AddHero("First", {0, 0, 2.5f});
    Damageable& second = AddHero("Second", {0, 0, 4.5f});
    StandartStraightFillPreview& strip = *behaviour.attackPreview;
    // Distance over speed: 6 / 3 = 2 seconds.
    EXPECT_FLOAT_EQ(behaviour.RollDuration(), 2.0f);

    const double start = engine::Time::TimeSinceStart();
    behaviour.PerformAttack();
    EXPECT_TRUE(strip.GetGameObject().ActiveSelf());
    // The strip is as long as the roll, so it marks the whole path.
    EXPECT_FLOAT_EQ(strip.background->GetTransform().LocalScale().z, 6.0f);
    // 0.45 seconds is just short of the 0.5 of preparation. The next step reaches 0.55, where the
    // roll has begun and the strip is gone.
    StepSeconds(0.45f);
    EXPECT_FALSE(behaviour.IsRolling());
    StepSeconds(0.1f);
    EXPECT_TRUE(behaviour.IsRolling());
    EXPECT_FALSE(strip.GetGameObject().ActiveSelf());
    double end = 0.0;
    // The frame limit ends the loop if the roll does not finish. `end` then holds the time of the
    // last frame, and the check below fails instead of hanging.
    for (int frame = 0; frame < 300 && behaviour.IsPerforming(); ++frame) {
        Step();
        end = engine::Time::TimeSinceStart();
    }
    // 0.5 seconds of preparation and 2 of rolling.
    EXPECT_NEAR(end - start, 2.5, 0.05);
    EXPECT_EQ(first.CurrentHealth(), 90.0f);
    EXPECT_EQ(second.CurrentHealth(), 90.0f);
    EXPECT_FALSE(unit->strollAroundHoldFlag);

    // A boss that cannot move does not roll (it would hold its stroll for ever).
    unit->NavigationController()->Agent()->SetSpeed(0.0f);
    // With no speed the duration is given as 0, not as the quotient of 6 and 0.
    EXPECT_EQ(behaviour.RollDuration(), 0.0f);
}

TEST_F(EnemyAttackKindsTest, AnExploderKilledBeforeItsBlowStillExplodesWhenItsDeathCompletes) {
    EnemyAttackSettings blast = Attack(Kind::Explosive, 2.5f, 14.0f);
    EnemyKindSettings kind = MakeKind(EEnemyType::Mine, {blast});
    kind.animationWaitTime = 0.5f;
    // The behaviour is not needed, as the attack is not started in this test. The call is made for
    // `unit`.
    Unit<ExplosiveAttackBehaviour>(kind);
    Damageable& near = AddHero("Near", {1.5f, 0, 0});
    Damageable& far = AddHero("Far", {6.0f, 0, 0});
    // 1000 damage against 30 health kills at once, but the blast waits for the death to complete,
    // half a second later. That is why the near hero is still unhurt on the next line.
    unit->Health()->ReceiveDamage(1000.0f, &far.GetGameObject(), {}, {});
    EXPECT_EQ(near.CurrentHealth(), 100.0f);
    StepSeconds(0.6f);
    // After 0.6 seconds the blast has gone off: 100 - 14 = 86 at a distance of 1.5. The far hero,
    // at 6, is outside the radius of 2.5 although it made the kill.
    EXPECT_EQ(near.CurrentHealth(), 86.0f);
    EXPECT_EQ(far.CurrentHealth(), 100.0f);
}

TEST_F(EnemyAttackKindsTest, AnExplodersOwnBlowKillsItForTheHeroItTargets) {
    EnemyAttackSettings blast = Attack(Kind::Explosive, 2.5f, 14.0f);
    EnemyKindSettings kind = MakeKind(EEnemyType::Mine, {blast});
    kind.deathKind = EnemyKindSettings::DeathKind::Burst;
    auto& behaviour = Unit<ExplosiveAttackBehaviour>(kind);
    Damageable& hero = AddHero("Hero", {1.0f, 0, 0});
    std::vector<engine::Component*> targets;
    // Subscribed before the blow, because the reward is requested while the event below is being
    // handled.
    enemies->ResourceRewardRequested.Subscribe([&](const EnemyManager::ResourceReward& r) { targets.push_back(r.target); });
    unit->AttackController()->SetTargetIfThereIsNoTarget(&hero);
    behaviour.PerformAttack();
    // This event is the blow. No frame passes between it and the checks, so death, reward and
    // damage happen within the call.
    Transmitter().AnimationEvent("Attack");
    EXPECT_EQ(unit->State(), EEnemyState::Dead);
    // Exactly one reward, and it goes to the hero the unit had as its target, though no hero dealt
    // the killing damage.
    EXPECT_EQ(targets, std::vector<engine::Component*>{&hero});
    EXPECT_EQ(hero.CurrentHealth(), 86.0f);  // the burst death completes at once, and so does the blast
}

TEST_F(EnemyAttackKindsTest, ASpitLeavesOneSecondAfterItsStartAndNotAtAllWhenTheSpitterDiesCharging) {
    EnemyAttackSettings spit = Attack(Kind::Projectile, 8.0f, 5.0f);
    auto& living = Unit<SimpleProjectileAttackBehaviour>(MakeKind(EEnemyType::MutantPlant, {spit}));
    auto& dying = Unit<SimpleProjectileAttackBehaviour>(MakeKind(EEnemyType::MutantPlant, {spit}), {5, 0, 0});
    // The second call to Unit moved `unit` on to the spitter at x = 5.
    Enemy* dyingUnit = unit;
    living.PerformAttack();
    dying.PerformAttack();
    StepSeconds(0.5f);
    dyingUnit->Health()->ReceiveDamage(1000.0f, nullptr, {}, {});
    // 0.95 seconds after the start neither spitter has fired. The next step reaches 1.05, past the
    // moment of the shot.
    StepSeconds(0.45f);
    EXPECT_TRUE(ShotsOut().empty());
    StepSeconds(0.1f);
    ASSERT_EQ(ShotsOut().size(), 1u);
    // Shots fly along +z and keep their x, so a value below 1 tells the spitter at 0 from the one
    // at 5.
    EXPECT_LT(ShotsOut()[0]->GetTransform().Position().x, 1.0f);  // the living spitter's
    EXPECT_FALSE(living.IsPerforming());
}

TEST_F(EnemyAttackKindsTest, ARingOfEightLeavesAtFortyFiveDegreeStepsStartingOnPlusX) {
    EnemyAttackSettings ring = Attack(Kind::RingProjectile, 6.0f, 5.0f);
    ring.projectileAmount = 8;
    ring.firePointRadius = 0.5f;
    auto& behaviour = Unit<AnimationAreaProjectileAttackBehaviour>(MakeKind(EEnemyType::CrystalCreature, {ring}));
    const engine::Vector3 centre = behaviour.origin->Position();
    // The ring answers the event even though PerformAttack was not called.
    Transmitter().AnimationEvent("Fire");
    std::vector<Projectile*> shots = ShotsOut();
    ASSERT_EQ(shots.size(), 8u);
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        // Steps of 45 degrees, from +x towards +z: shot 0 leaves along (1, 0, 0), shot 2 along (0,
        // 0, 1). Position and flight direction share the same angle, and the start lies 0.5 from
        // the centre.
        const float a = static_cast<float>(i) * engine::Mathf::PI / 4.0f;
        const engine::Vector3 way(std::cos(a), 0.0f, std::sin(a));
        EXPECT_LT((shots[i]->GetTransform().Position() - (centre + way * 0.5f)).Magnitude(), 1e-3f);
        EXPECT_LT((shots[i]->GetTransform().Forward() - way).Magnitude(), 1e-3f);
    }
    // Turned a quarter to the right, the ring starts at the same world points but every shot flies turned.
    for (Projectile* shot : shots) shot->ReleaseSelf();
    // The earlier shots were released first, so ShotsOut finds just the second ring.
    unit->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    behaviour.FireRing();
    shots = ShotsOut();
    ASSERT_EQ(shots.size(), 8u);
    // Read again after the turn, since an origin away from the unit's axis moves with it.
    const engine::Vector3 ringCentre = behaviour.origin->Position();
    // The shot is found by its place and not by its index, so the check does not depend on the
    // order of the ring.
    auto onPlusX = std::find_if(shots.begin(), shots.end(), [&](Projectile* shot) {
        return (shot->GetTransform().Position() - (ringCentre + engine::Vector3(0.5f, 0, 0))).Magnitude() < 1e-3f;
    });
    ASSERT_NE(onPlusX, shots.end());
    // A quarter turn about y takes +z to +x and so +x to -z: the shot that starts on +x now flies
    // towards -z.
    EXPECT_LT(((*onPlusX)->GetTransform().Forward() - engine::Vector3(0, 0, -1)).Magnitude(), 1e-3f);
}

TEST_F(EnemyAttackKindsTest, ThreeOriginsAndFourEventsFireThreeShotsAtTheTarget) {
    EnemyAttackSettings volley = Attack(Kind::MultipleProjectile, 8.0f, 5.0f);
    volley.origins = 3;
    auto& behaviour = Unit<AnimationProjectileMultipleAttackBehaviour>(MakeKind(EEnemyType::RifleArm, {volley}));
    Damageable& hero = AddHero("Hero", {0, 0, 6});
    unit->AttackController()->SetTargetIfThereIsNoTarget(&hero);
    behaviour.PerformAttack();
    // There is one event more than there are origins. The fourth finds no origin left and fires
    // nothing, yet it still raises the shot index to 4.
    for (int i = 0; i < 4; ++i) Transmitter().AnimationEvent("Fire");
    std::vector<Projectile*> shots = ShotsOut();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(behaviour.ShotIndex(), 4);
    for (size_t i = 0; i < shots.size(); ++i) {
        engine::Vector3 origin = behaviour.firingOrigins[i]->Position();
        // The aim is taken from each origin separately and to the hero's own position at ground
        // level, so the shots converge and their direction includes the difference in height.
        engine::Vector3 toHero = (hero.GetTransform().Position() - origin).Normalized();
        EXPECT_LT((shots[i]->GetTransform().Forward() - toHero).Magnitude(), 1e-3f);
        // No frame has passed since the events, so the shots are still at their origins.
        EXPECT_LT((shots[i]->GetTransform().Position() - origin).Magnitude(), 1e-3f);
    }
    EXPECT_FALSE(behaviour.IsPerforming());
}

TEST_F(EnemyAttackKindsTest, TelegraphsShowOnlyWhenTheyHaveTimeToFill) {
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    TelegraphLook look;
    StandartStraightFillPreview& strip = TelegraphTemplates::Strip(holder.GetTransform(), look);
    // With no time to fill, the strip is not shown at all, not even for one frame.
    strip.Setup(0.0f, 5.0f);
    EXPECT_FALSE(strip.GetGameObject().ActiveSelf());
    strip.Setup(1.0f, 5.0f);
    EXPECT_TRUE(strip.GetGameObject().ActiveSelf());
    StepSeconds(1.05f);
    EXPECT_FALSE(strip.GetGameObject().ActiveSelf());
    // The filler is back at zero once the strip hides, so the next showing begins empty.
    EXPECT_EQ(strip.filler->GetTransform().LocalScale().z, 0.0f);

    // A cone shown after it was hidden at some size keeps that size (showing it resets its scale first).
    StandartConeFillPreview& cone = TelegraphTemplates::Cone(holder.GetTransform(), look, 60.0f);
    cone.Initialize(0.5f, 1.5f, false);
    cone.ResetAndDespawn();
    // This call gives no size, so the 1.5 set above has to survive the hiding in between.
    cone.Initialize(0.5f, false);
    EXPECT_TRUE(cone.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(cone.GetTransform().LocalScale().x, 1.5f);
}

TEST_F(EnemyAttackKindsTest, ABiteWithAPreviewShowsItsConeAtTheBitesReach) {
    // A reach of 1.6 over a mesh that extends to 2 gives the scale of 0.8 expected below.
    EnemyAttackSettings bite = Attack(Kind::PreviewMelee, 1.6f, 5.0f);
    bite.gettingReadyTime = 0.3f;
    auto& behaviour = Unit<WithPreviewMeleeAttackBehaviour>(MakeKind(EEnemyType::Junky, {bite}));
    Damageable& hero = AddHero("Hero", {0, 0, 1.2f});
    behaviour.PerformAttack();
    StandartConeFillPreview& cone = *behaviour.coneFillPreview;
    EXPECT_TRUE(cone.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(cone.GetTransform().LocalScale().x, 0.8f);  // the cone's mesh reaches twice its scale
    behaviour.PerformAttack();  // ignored while performing
    // Lands the bite at once, though none of the 0.3 seconds of preparation has passed. A single
    // loss of 5 also shows that the second PerformAttack added no second bite.
    Transmitter().AnimationEvent("Attack");
    EXPECT_EQ(hero.CurrentHealth(), 95.0f);
    // The blow alone does not end the attack; this event does.
    Transmitter().AnimationEvent("AttackCompleted");
    EXPECT_FALSE(behaviour.IsPerforming());
}

} // namespace

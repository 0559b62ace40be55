/*
 * Checks how a freeze is applied to an enemy, counted per source and ended. The tests ask for it
 * through the unit's debuff controller, or by a projectile that carries it, and see it on the
 * navigation controller, which is paused while the unit is frozen. Count and pause are read
 * separately because they can end at different moments.
 */
#include <gtest/gtest.h>

#include "CombatTestScene.h"
#include "combat/Enemy.h"
#include "combat/EnemyDebuffEffectsController.h"
#include "combat/EnemyNavigationController.h"
#include "combat/EnemyVisualEffectsController.h"
#include "combat/LinearProjectile.h"
#include "engine/navigation/NavMeshAgent.h"

namespace {

using namespace combattest;

class EnemyDebuffTest : public Battlefield {
protected:
    Enemy* unit = nullptr;
    EnemyPackSpawner* pack = nullptr;
    // Two objects standing in for two projectiles that freeze.
    engine::GameObject* sourceA = nullptr;
    engine::GameObject* sourceB = nullptr;

    void SetUp() override {
        Battlefield::SetUp();
        EnemyKindSettings boss = MakeKind(EEnemyType::Frog_Boss);
        boss.isBoss = true;
        Register({MakeKind(EEnemyType::Slimy), boss});
        pack = &AddPack(EEnemyType::Slimy, {0, 0, 0}, 1);
        unit = pack->Enemies().front().Get();
        sourceA = &engine::GameObject::Create("IceA");
        sourceB = &engine::GameObject::Create("IceB");
        Step();
    }
    EnemyDebuffEffectsController& Debuffs() { return *unit->EnemyDebuffEffectsController(); }
    bool Frozen() { return unit->NavigationController()->IsPaused(); }
};

TEST_F(EnemyDebuffTest, FreezesFromTwoSourcesBothCountAndTheFirstToEndFreesTheUnit) {
    // Freeze A runs from 0 to 2 s and B from 0.5 to 2.5 s. The later checks fall at 1.95 s (still
    // frozen), 2.1 s (free, B still counted) and 2.7 s (none left).
    ASSERT_TRUE(Debuffs().SetDebuff(sourceA, DebuffEffect::Immobilization, 2.0f));
    EXPECT_TRUE(Frozen());
    EXPECT_FALSE(unit->NavigationController()->Agent()->IsEnabled());
    StepSeconds(0.5f);
    // The refused repeat must not restart the clock either: restarted at 0.5 s, A would still hold
    // the unit at 2.1 s.
    EXPECT_FALSE(Debuffs().SetDebuff(sourceA, DebuffEffect::Immobilization, 2.0f));  // one per source
    ASSERT_TRUE(Debuffs().SetDebuff(sourceB, DebuffEffect::Immobilization, 2.0f));
    EXPECT_EQ(Debuffs().ActiveDebuffCount(), 2);
    StepSeconds(1.45f);
    EXPECT_TRUE(Frozen());
    StepSeconds(0.15f);
    // The first freeze ended 2 s after it started and frees the unit although the second still counts.
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(Debuffs().ActiveDebuffCount(), 1);
    StepSeconds(0.6f);
    EXPECT_EQ(Debuffs().ActiveDebuffCount(), 0);
}

TEST_F(EnemyDebuffTest, AFreezeThatEndedCanBeFollowedByOneThatEndsToo) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The same source is used in each round, so a freeze that left its entry behind on ending
        // would make the next round's call fail.
        ASSERT_TRUE(Debuffs().SetDebuff(sourceA, DebuffEffect::Immobilization, 0.5f));
        StepSeconds(0.7f);
        EXPECT_FALSE(Frozen());
        EXPECT_EQ(Debuffs().ActiveDebuffCount(), 0);
    }
}

TEST_F(EnemyDebuffTest, BossesAndUnitsOutOfPlayTakeNone) {
    EnemyPackSpawner& bossPack = AddPack(EEnemyType::Frog_Boss, {10, 0, 0}, 1);
    Enemy* boss = bossPack.Enemies().front().Get();
    EXPECT_FALSE(boss->EnemyDebuffEffectsController()->SetDebuff(sourceA, DebuffEffect::Immobilization, 2.0f));
    // Unloading the area takes the unit back into its pool, and a unit there refuses the freeze.
    pack->OnAreaUnloaded();
    EXPECT_FALSE(Debuffs().SetDebuff(sourceA, DebuffEffect::Immobilization, 2.0f));
}

TEST_F(EnemyDebuffTest, AUnitReleasedWhileFrozenComesBackWalkingAndCanBeFrozenAgain) {
    ASSERT_TRUE(Debuffs().SetDebuff(sourceA, DebuffEffect::Immobilization, 5.0f));
    // Far less than 5 s pass in this test, so the cleared state checked below has to come from the
    // release and the new load, not from the freeze running out.
    pack->OnAreaUnloaded();
    pack->OnAreaLoaded();
    Step();
    ASSERT_EQ(pack->Enemies().front().Get(), unit);  // the same pooled unit
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(unit->NavigationController()->IsActive());
    EXPECT_EQ(Debuffs().ActiveDebuffCount(), 0);
    EXPECT_TRUE(Debuffs().SetDebuff(sourceA, DebuffEffect::Immobilization, 1.0f));
}

TEST_F(EnemyDebuffTest, AnIceShotFreezesWithItselfAsSourceAndShowsItsEffect) {
    ProjectileTemplateSettings ice;
    ice.type = ProjectileType::IceCrystal;
    ice.collideRadius = 0.5f;
    // The template leaves the source null; the shot has to put itself there, as the source check
    // below shows.
    ice.debuffs = {ActiveDebuff{DebuffEffect::Immobilization, nullptr, 2.0f, ParticleType::Ice}};
    ice.poolSize = 1;
    ice.dynamicPool = false;
    RegisterProjectiles({ice});
    unit->GetTransform().SetPosition({0, 0, 0});
    auto fire = [&] {
        Projectile* shot = projectiles->Spawn(ProjectileType::IceCrystal, {0.0f, 0.5f, -2.0f}, engine::Quaternion::Identity());
        shot->Shoot(ProjectileData(1.0f, 20.0f, 5.0f, engine::LayerMask::Bit(EnemyLayer), engine::LayerMask::Bit(EnemyLayer),
                                   nullptr));
        return shot;
    };
    Projectile* first = fire();
    StepSeconds(0.3f);
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(Debuffs().ActiveDebuffs().front().source, first);
    EXPECT_EQ(unit->EnemyVisualEffectsController()->CurrentEffect(), ParticleType::Ice);
    // The pool has one item: the next shot is the same object and cannot freeze the unit again meanwhile.
    Projectile* second = fire();
    EXPECT_EQ(second, first);
    // The first freeze lasts 2 s and only about 0.6 s have gone by, so a count of one means the
    // repeat from the same source was refused, not that the first had ended.
    StepSeconds(0.3f);
    EXPECT_EQ(Debuffs().ActiveDebuffCount(), 1);
}

} // namespace

// The hero unit: target choice, damage, turning toward a target, destinations it cannot reach.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterInteractable.h"
#include "heroes/CharacterInteractionController.h"
#include "heroes/CharacterStatsController.h"
#include "heroes/ICharacterWeapons.h"
#include "HeroTestScene.h"

namespace {

using herotest::HeroSceneTest;
using ET = ECharacterType;
using Kelvo::StatsController::StatType;

// One class plays both nodes and enemies, so a test can vary the kind of target and nothing else.
class TestTarget : public CharacterInteractable {
public:
    bool enemy = false;
    bool IsEnemy() const override { return enemy; }
};

// Weapons as the combat work will have them: one weapon whose sensor the test switches.
class TestWeapons : public engine::Component, public ICharacterWeapons {
public:
    // These three fields stand in for the weapon's sensor and data. A test sets them before
    // offering a target, so the hero's choice between shooting and walking does not depend on real
    // detection.
    bool ranged = true;
    bool seesTarget = false;
    float range = 6.0f;
    int checksOn = 0;
    void Initialize(bool) override {}
    void ToggleWeaponCheck(bool flag) override { checksOn += flag ? 1 : 0; }
    void ChangeWeaponForTargetLayer(int) override {}
    // A weapon is found for every layer, so no target is turned down for lack of one.
    bool FindWeaponForTargetLayer(int) const override { return true; }
    bool CurrentWeaponHasAnyTarget() const override { return seesTarget; }
    float CurrentWeaponAttackRange() const override { return range; }
    bool IsDefaultWeaponRanged() const override { return ranged; }
};

class HeroUnitTest : public HeroSceneTest {
protected:
    // The order matters: Build creates the roster that Own writes to, and Start then forms the
    // party from the record. Index 0 makes the SpaceSoldier the leader.
    void SetUp() override {
        Build();
        Own({ET::SpaceSoldier, ET::Archer});
        Start(Record({ET::SpaceSoldier, ET::Archer}, 0));
    }
    TestTarget& Target(bool enemy, engine::Vector3 at) {
        auto& target = engine::GameObject::Create(enemy ? "Enemy" : "Node").AddComponent<TestTarget>();
        target.enemy = enemy;
        target.GetTransform().SetPosition(at);
        return target;
    }
};

TEST_F(HeroUnitTest, AnEnemyReplacesANodeButNothingReplacesAnEnemyAndNoNodeReplacesANode) {
    struct Case {
        const char* current;  // "none", "node", "enemy"
        bool offerEnemy;
        bool accepted;
    };
    const Case cases[] = {{"none", false, true},  {"none", true, true},   {"node", false, false},
                          {"node", true, true},   {"enemy", false, false}, {"enemy", true, false}};
    Character* hero = Hero(ET::SpaceSoldier);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + (c.offerEnemy ? " / enemy" : " / node"));
        // An accepted case leaves the hero interacting with its target, so both the target and the
        // state are reset before the next one.
        hero->InteractionController()->ClearTarget();
        hero->SetCharacterState(CharacterState::Idle);
        if (std::string(c.current) != "none") {
            // The current target is taken through the same call that is under test. If it were
            // refused, the case would be testing a hero without a target, hence the assert.
            ASSERT_TRUE(hero->SetInteractableTargetIfAvailable(&Target(std::string(c.current) == "enemy", {3, 0, 3})));
        }
        TestTarget& offered = Target(c.offerEnemy, {-3, 0, 3});
        EXPECT_EQ(hero->SetInteractableTargetIfAvailable(&offered), c.accepted);
        // The return value and the target actually held must agree, so a refused offer cannot
        // quietly replace the current target.
        EXPECT_EQ(hero->InteractionController()->CurrentInteractable() == &offered, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(hero->State(), CharacterState::Interacting);
            EXPECT_EQ(hero->InteractionController()->HasEnemyTarget(), c.offerEnemy);
            // Accepting also registers the hero with the target, which later uses that list to
            // release its heroes.
            EXPECT_EQ(offered.InteractorCount(), 1);
        }
    }
    TestTarget& node = Target(false, {2, 0, 2});
    hero->InteractionController()->ClearTarget();
    // The target was cleared first, so the refusals that follow can only come from the state.
    hero->SetCharacterState(CharacterState::Dead);
    EXPECT_FALSE(hero->SetInteractableTargetIfAvailable(&node));
    hero->SetCharacterState(CharacterState::IdleInTown);
    EXPECT_FALSE(hero->SetInteractableTargetIfAvailable(&node));
    // Back in a state that accepts targets, so null itself is the reason for the refusal.
    hero->SetCharacterState(CharacterState::Idle);
    EXPECT_FALSE(hero->SetInteractableTargetIfAvailable(nullptr));
}

TEST_F(HeroUnitTest, ATargetThatDiesReleasesOnlyTheHeroesStillOnIt) {
    Character* soldier = Hero(ET::SpaceSoldier);
    Character* archer = Hero(ET::Archer);
    TestTarget& node = Target(false, {3, 0, 3});
    TestTarget& enemy = Target(true, {-3, 0, 3});
    ASSERT_TRUE(soldier->SetInteractableTargetIfAvailable(&node));
    ASSERT_TRUE(archer->SetInteractableTargetIfAvailable(&node));
    ASSERT_TRUE(archer->SetInteractableTargetIfAvailable(&enemy));  // the archer moved on
    // Two heroes took the node, and the archer's switch to the enemy removed it from the node's
    // list, leaving 1.
    EXPECT_EQ(node.InteractorCount(), 1);
    node.ClearInteractors();
    EXPECT_FALSE(soldier->InteractionController()->HasTarget());
    EXPECT_EQ(archer->InteractionController()->CurrentInteractable(), &enemy);
    // A hero removed from the party is no longer held by its target.
    roster->RemoveFromParty(archer);
    // One step lets the removal finish before the count is read; the archer pointer is not used
    // after this.
    runtime.Step();
    EXPECT_EQ(enemy.InteractorCount(), 0);
    // Clearing an empty list must not reach for the hero that has left.
    enemy.ClearInteractors();
}

TEST_F(HeroUnitTest, DamageReductionAndTheFirstRunSliver) {
    struct Case {
        const char* name;
        float reduction;
        bool onBoarding;
        float health;
        std::vector<float> hits;
        float left;
        bool dead;
    };
    const Case cases[] = {
        {"reduced", 0.25f, false, 100, {40}, 70, false},
        {"reduction above 1 never heals", 1.5f, false, 100, {40}, 100, false},
        {"first run keeps a sliver", 0.0f, true, 80, {500}, 0.1f, false},
        {"and no second hit kills", 0.0f, true, 80, {500, 500}, 0.1f, false},
        {"after the first run it kills", 0.0f, false, 80, {500}, 0, true},
    };
    Character* hero = Hero(ET::SpaceSoldier);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->Damageable()->HealToMax();  // alive again after an earlier case
        // Damage is scaled by 1 - reduction: 40 x 0.75 = 30, so 100 falls to 70. At 1.5 the factor
        // would be -0.5, so it has to stop at 0.
        hero->StatsController()->GetStatByType(StatType::DamageReduction)->SetBaseValue(c.reduction);
        onBoard->onBoardSequenceFinished = !c.onBoarding;
        // Set after HealToMax, which would otherwise overwrite the case's starting health.
        hero->Damageable()->SetCurrentHealth(c.health);
        for (float hit : c.hits) hero->Damageable()->ReceiveDamage(hit, nullptr, {}, {});
        // The tolerance is far below 0.1, so a hero kept at the sliver cannot be mistaken for one
        // at 0.
        EXPECT_NEAR(hero->Damageable()->CurrentHealth(), c.left, 1e-4f);
        EXPECT_EQ(hero->State() == CharacterState::Dead, c.dead);
    }
}

TEST_F(HeroUnitTest, ARangedHeroThatSeesItsTargetStopsAndTurnsToItInAboutATenthOfASecond) {
    Character* hero = Hero(ET::Archer);
    auto& weapons = hero->GetGameObject().AddComponent<TestWeapons>();
    hero->weaponController = &weapons;
    EXPECT_TRUE(hero->IsRangedCharacter());
    hero->GetTransform().SetRotation(engine::Quaternion::Identity());
    // The enemy is placed 5 away, inside the range of 6, and the sensor reports it before the hero
    // is offered the target.
    weapons.seesTarget = true;
    TestTarget& enemy = Target(true, hero->GetTransform().Position() + engine::Vector3(5, 0, 0));
    ASSERT_TRUE(hero->SetInteractableTargetIfAvailable(&enemy));
    EXPECT_EQ(hero->NavigationController()->LookAtTarget(), &enemy);
    // The turn is sampled twice, so both an instant snap and a turn that is too slow would fail.
    runtime.StepFrames(4, 1.0f / 60.0f);  // 0.067 s: still turning
    float partway = engine::Vector3::Angle(hero->GetTransform().Forward(), {1, 0, 0});
    EXPECT_GT(partway, 5.0f);
    runtime.StepFrames(4, 1.0f / 60.0f);  // 0.133 s
    EXPECT_LT(engine::Vector3::Angle(hero->GetTransform().Forward(), {1, 0, 0}), 1.0f);
    // The agent must leave the rotation alone while the hero looks at its target, or both would
    // write it.
    EXPECT_FALSE(hero->NavigationController()->Agent()->UpdateRotation());
}

TEST_F(HeroUnitTest, AMeleeHeroOutOfReachWalksToTheTargetsInteractionPoint) {
    Character* hero = Hero(ET::SpaceSoldier);
    auto& weapons = hero->GetGameObject().AddComponent<TestWeapons>();
    weapons.ranged = false;
    // With a reach of 2 and the enemy 6 away, the hero has to walk.
    weapons.range = 2.0f;
    hero->weaponController = &weapons;
    engine::Vector3 at = hero->GetTransform().Position() + engine::Vector3(0, 0, 6);
    TestTarget& enemy = Target(true, at);
    ASSERT_TRUE(hero->SetInteractableTargetIfAvailable(&enemy));
    runtime.Step();
    EXPECT_LT(engine::Vector3::Distance(hero->NavigationController()->Agent()->Destination(), at), 0.3f);
    // Here the agent turns the hero along its path, the reverse of the ranged hero standing still.
    EXPECT_TRUE(hero->NavigationController()->Agent()->UpdateRotation());
    Step(3.0f);
    // Covering at least 4.5 of the 6 units in 3 seconds needs an average speed of 1.5 or more.
    EXPECT_LT(engine::Vector3::Distance(hero->GetTransform().Position(), at), 1.5f);
}

TEST_F(HeroUnitTest, APointTheAgentCannotTakeWarpsTheHeroThereWithATeleportEffect) {
    Character* hero = Hero(ET::SpaceSoldier);
    int effects = 0;
    // Other effects the roster may request are ignored, so the count holds only teleports.
    roster->EffectRequested.Subscribe([&](ParticleType type, engine::Vector3) {
        effects += type == ParticleType::TeleporterCharacterParticle ? 1 : 0;
    });
    hero->NavigationController()->ToggleNavMesh(false);  // a skill holds the agent
    hero->NavigationController()->SetDestination({4, 0, 4});
    // No step runs in between, so the warp happens inside SetDestination itself.
    EXPECT_EQ(hero->GetTransform().Position(), engine::Vector3(4, 0, 4));
    EXPECT_EQ(effects, 1);
    // The agent is back on the floor's mesh, so the next point is reachable and the count stays at
    // 1.
    hero->NavigationController()->ToggleNavMesh(true);
    hero->NavigationController()->SetDestination({5, 0, 5});  // on the mesh: walked, not warped
    EXPECT_EQ(effects, 1);
}

} // namespace

#include <gtest/gtest.h>

#include <vector>

#include "SkillTestScene.h"
#include "combat/RangeWeapon.h"
#include "combat/skills/ArcherArrowExpert1.h"
#include "combat/skills/BulldozerBettyAdvancedMining1.h"
#include "combat/skills/BulldozerBettyOffensiveAura2.h"
#include "combat/skills/FreezerKaiDamageReduction2.h"
#include "combat/skills/GrannyBuckshotFireBuckshot1.h"
#include "combat/skills/SpaceSoldierAccurateShot1.h"
#include "combat/skills/StarFireShooterTeamSupport2.h"
#include "combat/skills/WelderSamAlliesFever2.h"
#include "combat/visuals/AerobotHeadLightHandler.h"
#include "combat/visuals/LeanToVelocityDirection.h"
#include "engine/render/Primitives.h"
#include "engine/tween/Tweens.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterStatsController.h"

namespace {

using engine::Vector3;
using namespace Kelvo::StatsController;

int ModifiersOf(Character& hero, StatType type) {
    Stat* stat = hero.StatsController()->GetStatByType(type);
    return stat != nullptr ? static_cast<int>(stat->Modifiers().size()) : -1;
}

class PassiveSkillsTest : public skilltest::SkillScene {
protected:
    void SetUpParty(std::vector<ECharacterType> heroes) {
        BuildBattle(std::move(heroes));
        StartNewGame();
        Step(0.5f);
    }
};

// Unlocking and upgrading change values in place: applied twice (a reward table may carry a row twice) they
// leave one modifier, one speed and one knock-back handler, never a second stacked on the first.
TEST_F(PassiveSkillsTest, UpgradingTwiceLeavesOneEffect) {
    SetUpParty({ECharacterType::BulldozerBetty, ECharacterType::Archer, ECharacterType::SpaceSoldier, ECharacterType::GrannyBuckshot});
    std::vector<Character*> party = Party();
    std::vector<int> damageBefore, critBefore;
    for (Character* hero : party) damageBefore.push_back(ModifiersOf(*hero, StatType::Damage));
    Character* soldier = Hero(ECharacterType::SpaceSoldier);
    const int crit = ModifiersOf(*soldier, StatType::CritChance);

    auto* aura = Skill<BulldozerBettyOffensiveAura2>(ECharacterType::BulldozerBetty, 2);
    auto* mining = Skill<BulldozerBettyAdvancedMining1>(ECharacterType::BulldozerBetty, 1);
    auto* expert = Skill<ArcherArrowExpert1>(ECharacterType::Archer, 1);
    auto* shot = Skill<SpaceSoldierAccurateShot1>(ECharacterType::SpaceSoldier, 1);
    auto* buckshot = Skill<GrannyBuckshotFireBuckshot1>(ECharacterType::GrannyBuckshot, 1);
    ASSERT_TRUE(aura && mining && expert && shot && buckshot);
    const std::vector<int> damageAfterUnlock = [&] {
        std::vector<int> counts;
        for (Character* hero : party) counts.push_back(ModifiersOf(*hero, StatType::Damage));
        return counts;
    }();
    for (int round = 0; round < 2; ++round) {
        for (CharacterSkill* skill : std::vector<CharacterSkill*>{aura, mining, expert, shot, buckshot}) {
            skill->Unlocked();
            skill->Upgrade();
        }
    }
    for (size_t i = 0; i < party.size(); ++i) {
        // The aura's one modifier (already there once unlocked) plus, on the archer, its own weapon bonus.
        const int extra = party[i] == Hero(ECharacterType::Archer) ? 1 : 0;
        EXPECT_EQ(ModifiersOf(*party[i], StatType::Damage), damageAfterUnlock[i] + extra) << party[i]->GetGameObject().Name();
    }
    EXPECT_EQ(ModifiersOf(*soldier, StatType::CritChance), crit);  // one, changed to the upgraded value
    EXPECT_FLOAT_EQ(AnimatorOf(*Hero(ECharacterType::BulldozerBetty))->CurrentPickAxeSpeed(), mining->upgradeValue);
    EXPECT_FLOAT_EQ(expert->arrow->firePeriod.frequency, expert->newFireFrequency);
    EXPECT_EQ(buckshot->shotgun->projectileFire.ListenerCount(), 1u);
}

// The two party bonuses of the team support live under keys of their own; switching the skill off (its hero
// leaves) takes both from every hero and from the roster, and the welder's fever with an equal display name
// keeps its own.
TEST_F(PassiveSkillsTest, TheTeamSupportTakesBothBonusesAwayAndLeavesTheFeversAlone) {
    SetUpParty({ECharacterType::StarfireShooter, ECharacterType::Welder, ECharacterType::Archer});
    auto* support = Skill<StarFireShooterTeamSupport2>(ECharacterType::StarfireShooter, 2);
    auto* fever = Skill<WelderSamAlliesFever2>(ECharacterType::Welder, 2);
    ASSERT_TRUE(support && fever);
    fever->skillName = support->skillName;  // the same display name must not make the same key
    support->Upgrade();
    fever->Upgrade();
    const size_t withBoth = roster->PartyModifiers().size();
    Character* archer = Hero(ECharacterType::Archer);
    const int damage = ModifiersOf(*archer, StatType::Damage);
    const int health = ModifiersOf(*archer, StatType::MaxHealth);
    support->SetEnabled(false);
    EXPECT_EQ(roster->PartyModifiers().size(), withBoth - 2);
    EXPECT_EQ(ModifiersOf(*archer, StatType::Damage), damage - 1);
    EXPECT_EQ(ModifiersOf(*archer, StatType::MaxHealth), health - 1);
    support->SetEnabled(true);  // back in the party: back with its bonuses
    EXPECT_EQ(roster->PartyModifiers().size(), withBoth);
}

TEST_F(PassiveSkillsTest, IceArmourTakesThirtyPercentOffEachHitAndCannotReachImmunity) {
    SetUpParty({ECharacterType::FreezerKai});
    Character* kai = Hero(ECharacterType::FreezerKai);
    auto* armour = Skill<FreezerKaiDamageReduction2>(ECharacterType::FreezerKai, 2);
    ASSERT_NE(armour, nullptr);
    CharacterDamageable* health = kai->Damageable();
    health->healSpeed = 0.0f;
    armour->upgradeValue = 0.3f;
    armour->Upgrade();
    float before = health->CurrentHealth();
    health->ReceiveDamage(10.0f, nullptr, {}, {});
    EXPECT_NEAR(before - health->CurrentHealth(), 7.0f, 1e-3f);
    armour->upgradeValue = 1.5f;  // past the content's checks: still clamped
    armour->Upgrade();
    before = health->CurrentHealth();
    health->ReceiveDamage(10.0f, nullptr, {}, {});
    EXPECT_GT(before - health->CurrentHealth(), 0.5f);
}

class VisualsTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

// The head lights: off without a pulse only rests at the low brightness; switched on twice and off once they
// leave no pulse running.
TEST_F(VisualsTest, HeadLightsNeverLeaveAPulseRunning) {
    engine::GameObject& robot = engine::GameObject::Create("Robot");
    engine::Primitives::Create(engine::PrimitiveType::Sphere, "Lamp", engine::Color::White(), &robot.GetTransform(), true);
    auto& lights = robot.AddComponent<AerobotHeadLightHandler>();
    lights.TurnOff();
    EXPECT_FLOAT_EQ(lights.Brightness(), lights.minTargetBrightness);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    lights.TurnOn();
    runtime.StepSeconds(0.5f);
    EXPECT_GT(lights.Brightness(), lights.minTargetBrightness);
    lights.TurnOn();
    runtime.StepSeconds(0.3f);
    lights.TurnOff();
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    runtime.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(lights.Brightness(), lights.minTargetBrightness);
}

// The lean: a long frame jumps straight to the flying offset (the fraction is clamped), and a backward lean
// comes back forward the short way (its own number, never 340 degrees read back from the rotation).
TEST_F(VisualsTest, TheLeanClampsItsStepAndNeverWrapsAround) {
    engine::GameObject& body = engine::GameObject::Create("Body");
    auto& lean = body.AddComponent<LeanToVelocityDirection>();
    lean.flyPositionOffset = {0.0f, 0.5f, 0.0f};
    lean.startLeanAmount = -20.0f;
    lean.flyLeanAmount = 30.0f;
    lean.Step(5.0f, 0.2f);
    EXPECT_NEAR(body.GetTransform().LocalPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(lean.Lean(), 30.0f, 1e-4f);
    lean.Step(0.0f, 0.2f);
    EXPECT_NEAR(lean.Lean(), -20.0f, 1e-4f);
    lean.Step(5.0f, 0.05f);  // half the way from -20 to 30
    EXPECT_NEAR(lean.Lean(), 5.0f, 1e-4f);
}

} // namespace

/*
 * Runs hero skills through a simulated battle and checks each stage of their use: a cooldown
 * fills, the ready skill queues with the weapon's state controller, the end of a normal shot
 * starts it, and animator events fire and end it. The fixtures share one scene base, and their
 * setup helpers must run first because they fill the pointers the test bodies use. Bob's tests
 * raise the animator and weapon events by hand, so each transition happens at a known point. The
 * dash tests follow a hero who leaves the field and returns, the Rosie tests cover the choice of
 * whom to heal, and the geometry test checks plain offset and angle tables without a battle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SkillTestScene.h"
#include "combat/MineProjectile.h"
#include "combat/ProjectileManager.h"
#include "combat/skills/AstroShurikenStabAttack1.h"
#include "combat/skills/BoomtimeBobMultipleBombs1.h"
#include "combat/skills/BoomtimeBobSpreadMineTraps2.h"
#include "combat/skills/MultipleProjectileSkill.h"
#include "combat/skills/SpaceDocRosieNeedleAttack1.h"
#include "combat/skills/ZezoRazaEpicDash2.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "heroes/CharacterDamageable.h"

namespace {

using engine::Vector3;
constexpr ECharacterType Bob = ECharacterType::BoomtimeBob;

// Bob (two projectile skills) facing a training dummy, his animator still: the test raises the skill events.
class SkillProtocolTest : public skilltest::SkillScene {
protected:
    Character* bob = nullptr;
    BoomtimeBobMultipleBombs1* bombs = nullptr;
    BoomtimeBobSpreadMineTraps2* mines = nullptr;
    CharacterAnimatorController* animator = nullptr;
    WeaponStateController* state = nullptr;

    // Builds a one-hero battle and fills the fixture's pointers. It has to return void, because
    // the ASSERT macros leave the enclosing function with a bare return. Pass false to leave out
    // the droid, so that the weapon has nothing to aim at.
    void SetUpBob(bool withTarget = true) {
        BuildBattle({Bob});
        StartNewGame();
        bob = Hero(Bob);
        ASSERT_NE(bob, nullptr);
        if (withTarget) Pack("Droid", bob->GetTransform().Position() + Vector3{0, 0, 3}, 1, true);
        Step(1.0f);
        FreezeAnimator(*bob);
        bombs = Skill<BoomtimeBobMultipleBombs1>(Bob, 1);
        mines = Skill<BoomtimeBobSpreadMineTraps2>(Bob, 2);
        animator = AnimatorOf(*bob);
        state = StateOf(*bob);
        ASSERT_TRUE(bombs != nullptr && mines != nullptr && animator != nullptr && state != nullptr);
    }
    // The timer counts up to the frequency, so setting them equal makes the cooldown complete.
    // Queueing is not done here: the skill does it in its own update, which is why callers run a
    // few frames afterwards.
    static void MakeReady(ActiveSkill& skill) { skill.ticker.timer = skill.ticker.frequency; }
};

TEST_F(SkillProtocolTest, ACooldownRunsOnlyWhileTheWeaponSeesATarget) {
    SetUpBob(false);
    Step(20.0f);
    EXPECT_FALSE(bombs->IsSkillReady());
    // A full frequency still left means that none of the twenty seconds was counted.
    EXPECT_FLOAT_EQ(bombs->CooldownLeft(), bombs->ticker.frequency);
    EXPECT_EQ(state->QueuedSkillCount(), 0u);
}

TEST_F(SkillProtocolTest, TwoReadySkillsRunInQueueOrderAndThreePlaysFireThreeTimes) {
    SetUpBob();
    // With three repeats the skill needs three end events before it counts as over; the first two
    // only close one play each.
    bombs->SetAnimRepeatCount(3);
    MakeReady(*bombs);
    MakeReady(*mines);
    Frames(2);
    ASSERT_EQ(state->QueuedSkillCount(), 2u);
    EXPECT_TRUE(bombs->IsSkillWaiting() && mines->IsSkillWaiting());

    state->NormalFireEnd();  // the normal shot ends: the first queued starts
    EXPECT_TRUE(bombs->IsRunning());
    EXPECT_TRUE(state->IsUsingSkill());
    EXPECT_EQ(state->QueuedSkillCount(), 1u);
    // Normal shots may already be in flight, so the plays are counted from this baseline.
    const int before = ProjectileManager::Instance()->ProjectilesOut();
    const float cooldown = bombs->ticker.timer;
    for (int play = 1; play <= 3; ++play) {
        animator->OnSkillFire();
        // Each play throws two bombs, so the count is 2, 4 and then 6 above the baseline. This
        // relies on the earlier bombs still being out, hence only three frames between plays.
        EXPECT_EQ(ProjectileManager::Instance()->ProjectilesOut(), before + 2 * play);
        Frames(3);
        EXPECT_FLOAT_EQ(bombs->ticker.timer, cooldown);  // the cooldown stands still while the animation runs
        EXPECT_EQ(bombs->IsRunning(), true);
        animator->OnSkillEnd();
    }
    // The third end ended the bombs and started the mines.
    EXPECT_FALSE(bombs->IsRunning());
    EXPECT_TRUE(mines->IsRunning());
    EXPECT_EQ(animator->CurrentSkillHash(), mines->TriggerHash());
    // The mines have a single play, so one end event finishes them. With the queue now empty, the
    // controller leaves its skill state.
    animator->OnSkillEnd();
    EXPECT_FALSE(mines->IsRunning());
    EXPECT_FALSE(state->IsUsingSkill());
}

TEST_F(SkillProtocolTest, DisablingAndEnablingASkillLeavesOneHandlerOfEachKind) {
    SetUpBob();
    Weapon* weapon = WeaponOf(*bob);
    const size_t used = animator->SkillUsed.ListenerCount();
    const size_t ended = animator->SkillEnd.ListenerCount();
    const size_t exits = weapon->exitCombat.ListenerCount();
    // Two rounds make a leak add up: one handler left behind per round would end at two above the
    // starting count.
    for (int i = 0; i < 2; ++i) {
        bombs->SetEnabled(false);
        // Exactly one fewer shows that disabling removes this skill's handler and leaves the other
        // listeners alone.
        EXPECT_EQ(animator->SkillUsed.ListenerCount(), used - 1);
        bombs->SetEnabled(true);
        bombs->SetWeapon(weapon);  // binding again must not add a second handler
    }
    EXPECT_EQ(animator->SkillUsed.ListenerCount(), used);
    EXPECT_EQ(animator->SkillEnd.ListenerCount(), ended);
    EXPECT_EQ(weapon->exitCombat.ListenerCount(), exits);
}

TEST_F(SkillProtocolTest, LeavingCombatKeepsAQueuedSkillAndEndsARunningOneOnce) {
    SetUpBob();
    Weapon* weapon = WeaponOf(*bob);
    MakeReady(*bombs);
    Frames(2);
    ASSERT_EQ(state->QueuedSkillCount(), 1u);
    weapon->exitCombat.Raise();  // queued, not running: it stays queued for the next fight
    EXPECT_EQ(state->QueuedSkillCount(), 1u);
    EXPECT_TRUE(bombs->IsSkillWaiting());

    state->NormalFireEnd();
    ASSERT_TRUE(bombs->IsRunning());
    weapon->exitCombat.Raise();
    EXPECT_FALSE(bombs->IsRunning());
    EXPECT_FALSE(state->IsUsingSkill());
    // A late end event of the cut animation is no second end: the next queued action is not started by it.
    bool started = false;
    // This action acts as a probe: it sits in the queue and would run if the late end event moved
    // the queue on.
    state->AddSkillToQueue([&started] { started = true; });
    animator->OnSkillEnd();
    EXPECT_FALSE(started);
}

TEST_F(SkillProtocolTest, TheValueFollowsTheHerosLevelAtOnce) {
    SetUpBob();
    Skills(Bob)->SetLevel(5);
    EXPECT_FLOAT_EQ(bombs->CurrentValue(), bombs->baseValue + 5.0f * bombs->damagePerLevel);
    // The ratio multiplies the whole sum and not just the level part. With a base of 10 and 2 per
    // level, level 5 gives 20, and a ratio of 2 makes it 40.
    bombs->SetDamageIncreaseRatio(2.0f);
    EXPECT_FLOAT_EQ(bombs->CurrentValue(), 2.0f * (bombs->baseValue + 5.0f * bombs->damagePerLevel));
}

TEST_F(SkillProtocolTest, TheUpgradedMinesLandInTheirWedgeWhereverTheHeroFaces) {
    SetUpBob(false);
    mines->Upgrade();
    mines->Upgrade();  // a second upgrade changes nothing
    EXPECT_EQ(mines->skillLevel, 2);
    const Vector3 origin = bob->GetTransform().Position();
    bob->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // facing +x, right is -z
    mines->OnSkillUse();
    // The mines need time to reach the ground before their positions are read, so the scene
    // advances 0.7 seconds in fixed steps.
    runtime.StepSeconds(0.7f, engine::Time::FixedDeltaTime());
    std::vector<Vector3> landed;
    // The pool's list can also hold mines that are parked for reuse, so only live ones not
    // available in the pool count as landed.
    for (const auto& handle : ProjectileManager::Instance()->GetPoolByType(ProjectileType::Mine)->SpawnedObjects())
        if (Projectile* mine = handle.Get(); mine != nullptr && !mine->IsAvailableInPool())
            landed.push_back(mine->GetTransform().Position() - origin);
    ASSERT_EQ(landed.size(), 10u);
    for (const Vector3& point : BoomtimeBobSpreadMineTraps2::MinePoints(2)) {
        // Turns a point from the hero's frame (x right, z forward) into world axes after the 90
        // degree turn. A point 1 right and 9 forward becomes x = 9, z = -1.
        const Vector3 expected{point.z, 0.0f, -point.x};
        // The landing order is not assumed: each expected point may match any mine within 0.05 on
        // both ground axes. Height is not compared.
        bool found = std::any_of(landed.begin(), landed.end(), [&](Vector3 p) {
            return std::fabs(p.x - expected.x) < 0.05f && std::fabs(p.z - expected.z) < 0.05f;
        });
        EXPECT_TRUE(found) << "mine at " << point.x << ", " << point.z;
    }
    float farthest = 0.0f;
    for (const Vector3& p : landed) farthest = std::max(farthest, p.x);
    // The loop above takes its points from the skill itself, so this fixed distance along the
    // facing direction catches a change in the table that both sides would share.
    EXPECT_NEAR(farthest, 9.5f, 0.05f);
}

// The fan of a multiple-projectile skill, Bob's bombs and the star fan (a real division: an even fan is symmetric).
TEST(SkillGeometry, FansAndOffsetsPerCount) {
    // Offsets are 0.2 apart and centred on zero: for five, the first is (0 - 2) * 0.2 = -0.4.
    const struct { int count; std::vector<float> offsets; } fans[] = {
        {1, {0.0f}}, {3, {-0.2f, 0.0f, 0.2f}}, {5, {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f}}};
    for (const auto& fan : fans) {
        std::vector<float> offsets = MultipleProjectileSkill::FanOffsets(fan.count);
        ASSERT_EQ(offsets.size(), fan.offsets.size());
        for (size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i], fan.offsets[i], 1e-6f) << fan.count;
    }
    // Bombs come in mirrored pairs with none in the middle; the argument 2 adds the outer pair.
    // Exact comparison works because these values have exact float forms.
    EXPECT_EQ(BoomtimeBobMultipleBombs1::Offsets(1), (std::vector<float>{-0.5f, 0.5f}));
    EXPECT_EQ(BoomtimeBobMultipleBombs1::Offsets(2), (std::vector<float>{-1.25f, -0.5f, 0.5f, 1.25f}));
    // The step between stars is degrees divided by test, centred on zero. Three stars with 25 and
    // 2 are 12.5 apart. Four with 30 and 1 start at -1.5 * 30 = -45; halving the count as an
    // integer would give -30 and a lopsided fan.
    const struct { int count; float degrees, test; std::vector<float> angles; } stars[] = {
        {1, 25, 1, {0}}, {2, 25, 1, {-12.5f, 12.5f}}, {3, 25, 2, {-12.5f, 0, 12.5f}}, {4, 30, 1, {-45, -15, 15, 45}}};
    for (const auto& star : stars) {
        std::vector<float> angles = AstroShurikenStabAttack1::FanAngles(star.count, star.degrees, star.test);
        ASSERT_EQ(angles.size(), star.angles.size());
        for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], star.angles[i], 1e-4f) << star.count;
    }
}

class DashTest : public skilltest::SkillScene {
protected:
    Character* zezo = nullptr;
    ZezoRazaEpicDash2* dash = nullptr;
    Vector3 target;

    // Sets up the party in the given order, with a droid four units ahead. The target is first the
    // spawn point and is then replaced by the position of what the hero is really engaging, since
    // a second of play may have moved it.
    void SetUpDash(std::vector<ECharacterType> party) {
        BuildBattle(std::move(party));
        StartNewGame();
        zezo = Hero(ECharacterType::ZezoRaza);
        ASSERT_NE(zezo, nullptr);
        target = zezo->GetTransform().Position() + Vector3{0, 0, 4};
        Pack("Droid", target, 1, true);
        Step(1.0f);
        dash = Skill<ZezoRazaEpicDash2>(ECharacterType::ZezoRaza, 2);
        ASSERT_NE(dash, nullptr);
        ASSERT_NE(zezo->InteractionController()->CurrentInteractable(), nullptr);
        target = zezo->InteractionController()->CurrentInteractable()->GetTransform().Position();
    }
    // Compares the unit itself and not its hero type, so another unit of the same hero would not
    // count.
    bool InPartyList() const {
        for (const auto& handle : roster->CharactersInParty())
            if (handle.Get() == zezo) return true;
        return false;
    }
};

TEST_F(DashTest, TheHeroComesBackOnTheTargetsPlaceAtTheEndOfThePartyList) {
    SetUpDash({ECharacterType::ZezoRaza, ECharacterType::SpaceSoldier});
    // Starting in front is what makes the later move to the back of the list visible.
    ASSERT_EQ(roster->CharactersInParty().front().Get(), zezo);
    dash->OnSkillUse();
    EXPECT_FALSE(zezo->GetGameObject().ActiveSelf());
    EXPECT_FALSE(InPartyList());
    EXPECT_EQ(roster->CharactersInParty().size(), 1u);
    EXPECT_EQ(roster->Leader(), Hero(ECharacterType::SpaceSoldier));  // the lead is never away
    Step(dash->dashDuration + 0.3f);
    EXPECT_TRUE(zezo->GetGameObject().ActiveSelf());
    EXPECT_EQ(roster->CharactersInParty().back().Get(), zezo);
    Vector3 at = zezo->GetTransform().Position();
    // The landing is only checked to be near the target, within 0.6 on each ground axis.
    EXPECT_NEAR(at.x, target.x, 0.6f);
    EXPECT_NEAR(at.z, target.z, 0.6f);
}

TEST_F(DashTest, AHeroDashingAloneStaysInThePartyList) {
    SetUpDash({ECharacterType::ZezoRaza});
    dash->OnSkillUse();
    EXPECT_FALSE(zezo->GetGameObject().ActiveSelf());
    // With nobody else to take the lead, the hero stays listed and remains leader although his
    // object is inactive.
    EXPECT_TRUE(InPartyList());
    EXPECT_EQ(roster->Leader(), zezo);
    Step(dash->dashDuration + 0.3f);
    EXPECT_TRUE(zezo->GetGameObject().ActiveSelf());
    EXPECT_EQ(roster->CharactersInParty().size(), 1u);
}

TEST_F(DashTest, AtANearZeroTimeScaleTheHeroStaysAwayUntilTheDashLands) {
    SetUpDash({ECharacterType::ZezoRaza, ECharacterType::SpaceSoldier});
    dash->OnSkillUse();
    engine::Time::SetTimeScale(0.0001f);
    // Three dash lengths of real time at this scale are only 0.0003 of a dash in game time, so the
    // dash must still be under way.
    Step(dash->dashDuration * 3.0f);  // real time: the game clock barely moves
    EXPECT_FALSE(zezo->GetGameObject().ActiveSelf());
    EXPECT_TRUE(dash->IsDashing());
    engine::Time::SetTimeScale(1.0f);
    Step(dash->dashDuration + 0.3f);
    EXPECT_TRUE(zezo->GetGameObject().ActiveSelf());
    EXPECT_FALSE(dash->IsDashing());
}

TEST_F(DashTest, APartyRebuiltDuringTheDashKeepsOneUnitPerHero) {
    SetUpDash({ECharacterType::ZezoRaza, ECharacterType::SpaceSoldier});
    Own({ECharacterType::ZezoRaza, ECharacterType::SpaceSoldier});
    // Copied now because the rebuild below destroys the dash skill along with its unit.
    const float duration = dash->dashDuration;
    dash->OnSkillUse();
    roster->AutoAssign();  // destroys the away unit with its skills
    Step(duration + 0.5f);
    int zezos = 0;
    // Counted by hero type, since the rebuilt unit is a new object and the old pointer no longer
    // refers to anything.
    for (Character* hero : Party()) zezos += hero->CharacterType == ECharacterType::ZezoRaza ? 1 : 0;
    EXPECT_EQ(zezos, 1);
    EXPECT_TRUE(roster->AwayCharacters().empty());
}

class RosieTest : public skilltest::SkillScene {};

TEST_F(RosieTest, InAPartyOfOneTheNeedleNeverHealsAndItsCooldownStartsOver) {
    BuildBattle({ECharacterType::SpaceDocRosie});
    StartNewGame();
    Character* rosie = Hero(ECharacterType::SpaceDocRosie);
    ASSERT_NE(rosie, nullptr);
    Pack("Droid", rosie->GetTransform().Position() + Vector3{0, 0, 3}, 1, true);
    Step(1.0f);
    auto* needle = Skill<SpaceDocRosieNeedleAttack1>(ECharacterType::SpaceDocRosie, 1);
    ASSERT_NE(needle, nullptr);
    needle->ticker.timer = needle->ticker.frequency;
    Frames(3);
    EXPECT_FALSE(needle->IsSkillReady());
    EXPECT_FALSE(needle->IsSkillWaiting());
    // With no ally to heal, the full timer is reset instead of waiting at ready, so it holds just
    // the few frames since then.
    EXPECT_LT(needle->ticker.timer, 0.2f);
    EXPECT_EQ(StateOf(*rosie)->QueuedSkillCount(), 0u);
}

TEST_F(RosieTest, TheMostHurtLivingAllyIsChosenAndTheAlmostUnhurtAndTheDeadAreNot) {
    BuildBattle({ECharacterType::SpaceDocRosie, ECharacterType::SpaceSoldier, ECharacterType::Archer});
    Own({ECharacterType::SpaceDocRosie, ECharacterType::SpaceSoldier, ECharacterType::Archer});
    Start(Record({ECharacterType::SpaceDocRosie, ECharacterType::SpaceSoldier, ECharacterType::Archer}, 0));
    Step(0.5f);
    auto* needle = Skill<SpaceDocRosieNeedleAttack1>(ECharacterType::SpaceDocRosie, 1);
    ASSERT_NE(needle, nullptr);
    Character* soldier = Hero(ECharacterType::SpaceSoldier);
    Character* archer = Hero(ECharacterType::Archer);
    CharacterDamageable* soldierHealth = soldier->Damageable();
    soldierHealth->SetCurrentHealth(soldierHealth->MaxHealth() - 0.05f);  // counts as unhurt
    archer->Damageable()->SetCurrentHealth(archer->Damageable()->MaxHealth() * 0.5f);
    EXPECT_EQ(needle->LowestHealthCharacter(), archer);
    Kill(*archer);
    ASSERT_EQ(archer->State(), CharacterState::Dead);
    // The soldier is still 0.05 short of full health, so an empty result shows that both
    // exclusions hold at once.
    EXPECT_EQ(needle->LowestHealthCharacter(), nullptr);  // the dead cannot be healed
    soldierHealth->SetCurrentHealth(soldierHealth->MaxHealth() * 0.5f);
    EXPECT_EQ(needle->LowestHealthCharacter(), soldier);
}

} // namespace

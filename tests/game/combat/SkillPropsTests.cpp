#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SkillTestScene.h"
#include "combat/EnemyDebuffEffectsController.h"
#include "combat/skills/AstroShurikenCloneSkill2.h"
#include "combat/skills/BeeWomanHoneyTrap2.h"
#include "combat/skills/BigBubblePikeBomb2.h"
#include "combat/skills/HumanoidRobotMiniDroidAttack2.h"
#include "combat/skills/LeoStarwalkerEnergyShield1.h"
#include "combat/skills/SpaceDocRosieHealthField2.h"
#include "combat/skills/WelderSamTurretMaker1.h"
#include "combat/skills/WolverSerialClawAttack1.h"
#include "combat/skills/WolverTornadoAttack2.h"
#include "combat/skills/props/AstroShurikenClone.h"
#include "combat/skills/props/EnergyShield.h"
#include "combat/skills/props/HealthField.h"
#include "combat/skills/props/HoneyPot.h"
#include "combat/skills/props/MiniDroidBehaviour.h"
#include "combat/skills/props/ToxicGasCloud.h"
#include "combat/skills/props/WelderTurret.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterInteractionController.h"
#include "heroes/CharacterStatsController.h"
#include "support/LogLines.h"

namespace {

using engine::Vector3;
using Kelvo::StatsController::StatType;
constexpr float Frame = 1.0f / 60.0f;

// Heroes with their full kits on a flat ground, with a training dummy in front of them and their animators
// still: a test starts a skill's use through its weapon's queue and raises the animation events itself.
class SkillPropsTest : public skilltest::SkillScene {
protected:
    void SetUpHeroes(std::vector<ECharacterType> heroes, bool withDummy = true) {
        BuildBattle(std::move(heroes));
        StartNewGame();
        Step(0.5f);
        if (withDummy) {
            Character* leader = Party().front();
            dummies = &Pack("Droid", leader->GetTransform().Position() + Vector3{0, 0, 3}, 1, true);
        }
        Step(0.5f);
        for (Character* hero : Party()) FreezeAnimator(*hero);
    }
    Enemy* Dummy() const { return dummies != nullptr && !dummies->Enemies().empty() ? dummies->Enemies().front().Get() : nullptr; }

    /// Readies the skill, lets it queue and starts it; true when its use runs.
    bool StartUse(ActiveSkill& skill, Character& hero) {
        skill.ticker.timer = skill.ticker.frequency;
        Frames(2);
        if (!skill.IsRunning())
            if (WeaponStateController* state = StateOf(hero)) state->NormalFireEnd();
        for (int i = 0; i < 60 && !skill.IsRunning(); ++i) Frames(1);
        return skill.IsRunning();
    }
    /// The times (from now, in seconds) at which `counter` grows during `seconds`.
    std::vector<float> GrowthTimes(const std::function<int()>& counter, float seconds) {
        std::vector<float> times;
        const double start = engine::Time::TimeSinceStart();
        int last = counter();
        while (engine::Time::TimeSinceStart() - start < seconds) {
            Frames(1);
            for (int now = counter(); last < now; ++last) times.push_back(static_cast<float>(engine::Time::TimeSinceStart() - start));
        }
        return times;
    }
    /// Seconds until `done` holds (or `limit` when it never does).
    float TimeUntil(const std::function<bool()>& done, float limit) {
        const double start = engine::Time::TimeSinceStart();
        while (!done() && engine::Time::TimeSinceStart() - start < limit) Frames(1);
        return static_cast<float>(engine::Time::TimeSinceStart() - start);
    }
    static void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.05f) << what << " #" << i;
    }

    EnemyPackSpawner* dummies = nullptr;
};

// The props' own clocks: each ticks on its interval from its landing and ends on time.
TEST_F(SkillPropsTest, PropsTickOnTheirIntervalsAndEndOnTime) {
    SetUpHeroes({ECharacterType::Welder, ECharacterType::BeeWoman, ECharacterType::BigbubblePike, ECharacterType::Wolver});
    Character* welder = Hero(ECharacterType::Welder);
    Character* bee = Hero(ECharacterType::BeeWoman);
    Character* pike = Hero(ECharacterType::BigbubblePike);
    Character* wolver = Hero(ECharacterType::Wolver);
    ASSERT_TRUE(welder && bee && pike && wolver);
    const Vector3 spot = Dummy()->GetTransform().Position();

    // Turret: duration 5, cooldown 1 scans at 1..5 s and finishes at 6 s.
    WelderTurret* turret = Skill<WelderSamTurretMaker1>(ECharacterType::Welder, 1)->welderTurret.Get();
    ASSERT_NE(turret, nullptr);
    turret->SetStats(4.0f, 7.0f, 5.0f);
    turret->attackCooldown = 1.0f;
    int finished = 0;
    turret->onAttackFinish.Subscribe([&finished] { ++finished; });
    turret->SkillEnd();
    ExpectTimes(GrowthTimes([&] { return turret->Scans(); }, 5.5f), {1, 2, 3, 4, 5}, "turret scans");
    EXPECT_EQ(finished, 0);
    Step(0.6f);
    EXPECT_EQ(finished, 1);
    EXPECT_GT(turret->ShotsFired(), 0);  // the dummy stood in reach

    // Honey pot: flight 0.2 + distance / 25 s (capped at 1.2 s); ticks at 1, 2 and 3 s with holds of 2, 1 and
    // 0 s left, and the pool dries at 4 s.
    HoneyPot* pot = Skill<BeeWomanHoneyTrap2>(ECharacterType::BeeWoman, 2)->honeyPot.Get();
    ASSERT_NE(pot, nullptr);
    const struct { float distance, flight; } flights[] = {{50.0f, 1.2f}, {10.0f, 0.6f}, {0.0f, 0.2f}};
    for (const auto& f : flights) {
        pot->ShowPot(&bee->GetTransform(), 3.0f);
        pot->Launch(pot->GetTransform().Position() + Vector3{0.0f, 0.0f, 0.01f}, f.distance);
        EXPECT_NEAR(TimeUntil([&] { return pot->CurrentState() == HoneyPot::State::Cracked; }, 3.0f), f.flight, 0.05f) << f.distance;
    }
    pot->ShowPot(&bee->GetTransform(), 3.0f);
    pot->Launch(spot, 0.0f);
    Step(0.2f);
    ASSERT_EQ(pot->CurrentState(), HoneyPot::State::Cracked);
    std::vector<float> holds;
    EnemyDebuffEffectsController* debuffs = Dummy()->EnemyDebuffEffectsController();
    const int firstTick = pot->Ticks();
    const std::vector<float> potTicks = GrowthTimes([&] {
        if (pot->Ticks() > firstTick + static_cast<int>(holds.size()))
            holds.push_back(debuffs->ActiveDebuffCount() > 0 ? debuffs->ActiveDebuffs().front().duration : 0.0f);
        return pot->Ticks();
    }, 3.5f);
    ExpectTimes(potTicks, {1, 2, 3}, "pot ticks");
    ExpectTimes(holds, {2, 1, 0}, "pot holds");
    EXPECT_TRUE(pot->potCrackVisuals->ActiveSelf());
    Step(0.6f);
    EXPECT_FALSE(pot->potCrackVisuals->ActiveSelf());

    // Gas cloud: duration 4, interval 1 ticks at 1..4 s after it bursts and clears at 5 s.
    ToxicGasCloud* cloud = Skill<BigBubblePikeBomb2>(ECharacterType::BigbubblePike, 2)->toxicGasCloud.Get();
    ASSERT_NE(cloud, nullptr);
    cloud->Fire(pike->GetTransform().Position() + Vector3{0, 0, 0.01f}, &pike->GetTransform(), 2.0f, 1.0f);
    TimeUntil([&] { return cloud->CurrentState() == ToxicGasCloud::State::Cracked; }, 1.0f);
    ASSERT_EQ(cloud->CurrentState(), ToxicGasCloud::State::Cracked);
    ExpectTimes(GrowthTimes([&] { return cloud->Ticks(); }, 4.5f), {1, 2, 3, 4}, "cloud ticks");
    Step(0.6f);
    EXPECT_EQ(cloud->CurrentState(), ToxicGasCloud::State::Idle);

    // Tornado: three ticks of 0.5 s at 0.5, 1.0 and 1.5 s; the use ends at 2.0 s (its animation's end does not).
    auto* tornado = Skill<WolverTornadoAttack2>(ECharacterType::Wolver, 2);
    ASSERT_NE(tornado, nullptr);
    tornado->damageInterval = 0.5f;
    tornado->loopCount = 3.0f;
    Pack("Droid", wolver->GetTransform().Position() + wolver->GetTransform().Forward() * 1.2f, 1, true);
    Step(0.5f);
    ASSERT_TRUE(StartUse(*tornado, *wolver));
    EXPECT_TRUE(tornado->IsSkillActive());
    AnimatorOf(*wolver)->OnSkillEnd();
    EXPECT_TRUE(tornado->IsRunning());
    ExpectTimes(GrowthTimes([&] { return tornado->Ticks(); }, 1.8f), {0.5f, 1.0f, 1.5f}, "tornado ticks");
    EXPECT_NEAR(TimeUntil([&] { return !tornado->IsRunning(); }, 2.0f), 0.2f, 0.05f);
    EXPECT_FALSE(tornado->IsSkillActive());
    EXPECT_FALSE(tornado->skillGObject->ActiveSelf());
}

// A prop used again before its last use is over starts over: one routine, never two side by side.
TEST_F(SkillPropsTest, APropReusedEarlyRunsOnceNotTwice) {
    SetUpHeroes({ECharacterType::Welder, ECharacterType::BeeWoman, ECharacterType::BigbubblePike});
    const Vector3 spot = Dummy()->GetTransform().Position();
    ToxicGasCloud* cloud = Skill<BigBubblePikeBomb2>(ECharacterType::BigbubblePike, 2)->toxicGasCloud.Get();
    cloud->Fire(spot, &Hero(ECharacterType::BigbubblePike)->GetTransform(), 1.0f, 1.0f);
    Step(1.6f);
    cloud->Fire(spot, &Hero(ECharacterType::BigbubblePike)->GetTransform(), 1.0f, 1.0f);
    const int before = cloud->Ticks();
    Step(3.05f);
    EXPECT_EQ(cloud->Ticks() - before, 2);  // one tick a second once the second bomb has burst

    HoneyPot* pot = Skill<BeeWomanHoneyTrap2>(ECharacterType::BeeWoman, 2)->honeyPot.Get();
    pot->ShowPot(&Hero(ECharacterType::BeeWoman)->GetTransform(), 1.0f);
    pot->Launch(spot, 0.0f);
    Step(1.5f);
    const int ticks = pot->Ticks();
    pot->ShowPot(&Hero(ECharacterType::BeeWoman)->GetTransform(), 1.0f);
    Step(3.0f);
    EXPECT_EQ(pot->Ticks(), ticks);  // the pot back in the hand stings no more

    WelderTurret* turret = Skill<WelderSamTurretMaker1>(ECharacterType::Welder, 1)->welderTurret.Get();
    turret->SetStats(1.0f, 7.0f, 5.0f);
    turret->SkillEnd();
    Step(1.5f);
    ASSERT_TRUE(turret->IsShooting());
    turret->SetParentAndReset(Skill<WelderSamTurretMaker1>(ECharacterType::Welder, 1)->bagTransform.Get());
    const int scans = turret->Scans();
    Step(3.0f);
    EXPECT_FALSE(turret->IsShooting());
    EXPECT_EQ(turret->Scans(), scans);
}

// The health field: a use without animation events completes itself after 1 s, once; and each use's
// switch-off belongs to it, so an earlier use's never puts out a later field early.
TEST_F(SkillPropsTest, EachHealthFieldUseKeepsItsOwnTime) {
    SetUpHeroes({ECharacterType::SpaceDocRosie});
    Character* rosie = Hero(ECharacterType::SpaceDocRosie);
    auto* skill = Skill<SpaceDocRosieHealthField2>(ECharacterType::SpaceDocRosie, 2);
    ASSERT_NE(skill, nullptr);
    HealthField* field = skill->healthField.Get();
    ASSERT_TRUE(StartUse(*skill, *rosie));
    AnimatorOf(*rosie)->OnSkillFire();
    AnimatorOf(*rosie)->OnSkillEnd();
    EXPECT_TRUE(field->IsActive());
    EXPECT_EQ(field->GetTransform().Parent(), nullptr);  // left on the ground
    Step(3.0f);
    ASSERT_TRUE(StartUse(*skill, *rosie));  // no events this time
    Step(1.2f);
    EXPECT_FALSE(skill->IsRunning());
    EXPECT_TRUE(field->IsActive());
    EXPECT_FALSE(StateOf(*rosie)->IsUsingSkill());
    AnimatorOf(*rosie)->OnSkillEnd();  // a late event ends nothing more
    Step(skill->fieldActiveDuration - 1.2f - 3.0f + 1.0f);  // past the first use's end
    EXPECT_TRUE(field->GetGameObject().ActiveSelf());
    Step(3.5f);
    EXPECT_FALSE(field->GetGameObject().ActiveSelf());
    EXPECT_EQ(field->GetTransform().Parent(), &rosie->GetTransform());
}

// The turret skill through its animation: the first effect fills the hand, the second throws; one turret at
// level 1, both once upgraded (the second to the left).
TEST_F(SkillPropsTest, TheWelderThrowsOneTurretThenTwoOnceUpgraded) {
    SetUpHeroes({ECharacterType::Welder});
    Character* welder = Hero(ECharacterType::Welder);
    auto* maker = Skill<WelderSamTurretMaker1>(ECharacterType::Welder, 1);
    ASSERT_NE(maker, nullptr);
    CharacterAnimatorController* animator = AnimatorOf(*welder);
    for (int level = 1; level <= 2; ++level) {
        if (level == 2) maker->Upgrade();
        ASSERT_TRUE(StartUse(*maker, *welder)) << level;
        animator->OnSkillFire();
        EXPECT_EQ(maker->State(), WelderSamTurretMaker1::SkillState::HoldingBagPack);
        animator->OnSkillFire();
        animator->OnSkillEnd();
        EXPECT_FALSE(maker->IsRunning());
        Step(0.6f);
        EXPECT_TRUE(maker->welderTurret->IsDeployed()) << level;
        EXPECT_EQ(maker->welderTurret2->IsDeployed(), level == 2);
        if (level == 2) {
            const Vector3 right = welder->GetTransform().Right();
            EXPECT_GT(Vector3::Dot(maker->welderTurret->GetTransform().Position() - welder->GetTransform().Position(), right), 0.5f);
            EXPECT_LT(Vector3::Dot(maker->welderTurret2->GetTransform().Position() - welder->GetTransform().Position(), right), -0.5f);
        }
        Step(7.0f);  // they shoot for their time and pack themselves away
        EXPECT_FALSE(maker->welderTurret->IsShooting());
        EXPECT_EQ(maker->welderTurret->GetTransform().Parent(), maker->bagTransform.Get());
    }
}

// The field heals whoever stands in it once per interval; a hero that walks out loses its particle at the
// next tick, and heroes beyond the particles are healed all the same.
TEST_F(SkillPropsTest, AHealthFieldHealsOncePerIntervalAndItsParticlesFollowWhoIsIn) {
    SetUpHeroes({ECharacterType::SpaceSoldier, ECharacterType::Archer, ECharacterType::Scientist}, false);
    engine::GameObject& object = engine::GameObject::Create("Field", false);
    object.GetTransform().SetPosition(Party().front()->GetTransform().Position());
    engine::GameObject& followers = engine::GameObject::Create("Followers", &object.GetTransform());
    engine::GameObject::Create("One", &followers.GetTransform()).AddComponent<engine::ParticleSystem>();
    engine::GameObject& look = engine::GameObject::Create("Look", &object.GetTransform());
    look.AddComponent<engine::ParticleSystem>();
    auto& field = object.AddComponent<HealthField>();
    field.radius = 30.0f;
    field.effectLayers = engine::LayerMask::Bit(engine::LayerMask::NameToLayer("Hero"));
    field.particleEffectsParent.Reset(&followers.GetTransform());
    object.SetActive(true);
    field.SetHealthFieldActive(true, 5.0f, 1.0f);
    for (Character* hero : Party()) {
        hero->Damageable()->healSpeed = 0.0f;
        hero->Damageable()->SetCurrentHealth(10.0f);
    }
    Step(3.1f);
    for (Character* hero : Party()) EXPECT_NEAR(hero->Damageable()->CurrentHealth(), 25.0f, 0.01f) << hero->GetGameObject().Name();
    EXPECT_EQ(field.Ticks(), 3);
    ASSERT_EQ(field.Followers().FollowCount(), 1);  // one particle for three heroes
    Character* followed = nullptr;
    for (Character* hero : Party())
        if (field.Followers().Follows().front().target.Get() == &hero->GetTransform()) followed = hero;
    ASSERT_NE(followed, nullptr);
    field.radius = 0.01f;
    followed->GetTransform().SetPosition(followed->GetTransform().Position() + Vector3{40, 0, 0});
    Step(1.05f);
    EXPECT_EQ(field.Followers().FollowCount(), 0);
    EXPECT_EQ(field.Followers().FreeCount(), 1);
}

// The shield is off until its first use (the hero takes hits normally), blocks every hit with a spark while
// it is up, then gives the hero back the reduction it had.
TEST_F(SkillPropsTest, TheShieldBlocksOnlyWhileUpAndRestoresTheHerosReduction) {
    SetUpHeroes({ECharacterType::LeoStarwalker});
    Character* leo = Hero(ECharacterType::LeoStarwalker);
    auto* shield = Skill<LeoStarwalkerEnergyShield1>(ECharacterType::LeoStarwalker, 1);
    ASSERT_NE(shield, nullptr);
    CharacterDamageable* health = leo->Damageable();
    health->healSpeed = 0.0f;
    const float reduction = leo->StatsController()->GetStatByType(StatType::DamageReduction)->Value();
    EXPECT_FALSE(shield->IsShieldUp());
    float before = health->CurrentHealth();
    health->ReceiveDamage(10.0f, nullptr, Vector3::Forward(), {});
    EXPECT_NEAR(health->CurrentHealth(), before - 10.0f * (1.0f - reduction), 0.01f);

    ASSERT_TRUE(StartUse(*shield, *leo));
    AnimatorOf(*leo)->OnSkillFire();
    AnimatorOf(*leo)->OnSkillEnd();
    Step(0.3f);
    ASSERT_TRUE(shield->IsShieldUp());
    auto* bubble = shield->energyShield->GetGameObject().GetComponent<EnergyShield>();
    before = health->CurrentHealth();
    health->ReceiveDamage(10.0f, nullptr, Vector3::Forward(), {});
    health->ReceiveDamage(10.0f, nullptr, Vector3::Right(), {});
    EXPECT_FLOAT_EQ(health->CurrentHealth(), before);
    EXPECT_EQ(bubble->Sparks(), 2);

    Step(shield->fieldActiveDuration + 0.5f);
    EXPECT_FALSE(shield->IsShieldUp());
    EXPECT_FLOAT_EQ(leo->StatsController()->GetStatByType(StatType::DamageReduction)->Value(), reduction);
    before = health->CurrentHealth();
    health->ReceiveDamage(10.0f, nullptr, Vector3::Forward(), {});
    EXPECT_NEAR(health->CurrentHealth(), before - 10.0f * (1.0f - reduction), 0.01f);
}

// A droid lands unarmed (a touch at 0.2 s does nothing), arms at 0.5 s and then blows up once, even when its
// fuse runs out in the same moment it touches an enemy.
TEST_F(SkillPropsTest, ADroidArmsAfterHalfASecondAndBlowsUpOnce) {
    SetUpHeroes({ECharacterType::HumanoidRobot});
    Character* robot = Hero(ECharacterType::HumanoidRobot);
    auto* skill = Skill<HumanoidRobotMiniDroidAttack2>(ECharacterType::HumanoidRobot, 2);
    ASSERT_NE(skill, nullptr);
    MiniDroidBehaviour* droid = skill->miniDroid.Get();
    int finished = 0;
    droid->onAttackFinish.Subscribe([&finished] { ++finished; });
    const Vector3 touching = Dummy()->GetTransform().Position() + Vector3{0.3f, 0, 0};
    int hits = 0;
    Dummy()->Health()->preventDamageFlag = false;  // a training dummy that feels the blasts
    Dummy()->Health()->OnReceivedDamage.Subscribe([&hits](float, Vector3, Vector3, engine::GameObject*) { ++hits; });

    for (float fuse : {8.0f, 0.5f + Frame}) {
        finished = 0;
        droid->blowUpDuration = fuse;
        droid->GetGameObject().SetActive(true);
        droid->SetStats(1.0f);
        droid->ThrowMiniDroid(robot, touching, {}, nullptr);
        const int blasts = droid->BlowUps();
        Step(0.2f);
        EXPECT_FALSE(droid->IsArmed()) << fuse;
        EXPECT_EQ(droid->BlowUps(), blasts) << fuse;
        Step(0.5f);
        EXPECT_EQ(droid->BlowUps(), blasts + 1) << fuse;
        Step(2.0f);
        EXPECT_EQ(droid->BlowUps(), blasts + 1) << fuse;
        EXPECT_EQ(finished, 1) << fuse;
        EXPECT_FALSE(droid->IsOut());
    }
    EXPECT_EQ(hits, 2);  // one blast per throw
}

// The clones: made at the first use (two), one more after the upgrade under a second group; none of them
// carries a skill, so clones never make clones; they vanish when their time is up.
TEST_F(SkillPropsTest, ClonesMakeNoClonesAndGrowByOneAfterTheUpgrade) {
    testsupport::LogLines log;
    SetUpHeroes({ECharacterType::AstroShuriken});
    Character* astro = Hero(ECharacterType::AstroShuriken);
    auto* skill = Skill<AstroShurikenCloneSkill2>(ECharacterType::AstroShuriken, 2);
    ASSERT_NE(skill, nullptr);
    skill->cloneNinjasActiveDuration = 3.0f;
    auto groups = [] {
        int count = 0;
        for (engine::Transform* root : engine::Runtime::Current().Roots())
            if (root->GetGameObject().Name() == "CloneNinjas") ++count;
        return count;
    };
    for (int use = 1; use <= 2; ++use) {
        if (use == 2) skill->Upgrade();
        ASSERT_TRUE(StartUse(*skill, *astro));
        AnimatorOf(*astro)->OnSkillFire();
        AnimatorOf(*astro)->OnSkillEnd();
        ASSERT_EQ(skill->Clones().size(), use == 1 ? 2u : 3u);
        EXPECT_EQ(groups(), use);
        Step(1.0f);
        for (const auto& handle : skill->Clones()) {
            AstroShurikenClone* clone = handle.Get();
            ASSERT_NE(clone, nullptr);
            EXPECT_TRUE(clone->GetGameObject().ActiveSelf());
            EXPECT_EQ(clone->RootNinja(), astro);
            EXPECT_TRUE(clone->GetGameObject().GetComponents<CharacterSkill>().empty());
            EXPECT_EQ(clone->GetComponent<SkillsController>(), nullptr);
        }
        Step(4.0f);
        for (const auto& handle : skill->Clones()) EXPECT_FALSE(handle->GetGameObject().ActiveSelf());
    }
    EXPECT_EQ(log.Count("carries skills"), 0);
}

TEST(CloneOffsets, OnlyTheXOfTheTurnedOffsetSpreadsByWholeSteps) {
    const Vector3 offset{1.5f, 0.0f, -1.0f};
    const struct { float yaw; int k, n; Vector3 expected; } cases[] = {
        {0, 0, 2, {-1.5f, 0, -1}}, {0, 1, 2, {0, 0, -1}},
        {0, 0, 3, {-1.5f, 0, -1}}, {0, 1, 3, {0, 0, -1}}, {0, 2, 3, {1.5f, 0, -1}},
        {90, 0, 2, {1.0f, 0, -1.5f}},
    };
    for (const auto& c : cases) {
        Vector3 o = AstroShurikenCloneSkill2::CloneOffset(offset, c.yaw, c.k, c.n);
        EXPECT_NEAR(o.x, c.expected.x, 1e-4f) << c.yaw << " " << c.k << "/" << c.n;
        EXPECT_NEAR(o.z, c.expected.z, 1e-4f) << c.yaw << " " << c.k << "/" << c.n;
    }
}

// The claw flurry carries the enemy it started on, not whatever auto-targeting hands the hero since, and
// never a boss.
TEST_F(SkillPropsTest, TheClawFlurryCarriesItsOwnEnemyAndNeverABoss) {
    SetUpHeroes({ECharacterType::Wolver});
    Character* wolver = Hero(ECharacterType::Wolver);
    auto* claw = Skill<WolverSerialClawAttack1>(ECharacterType::Wolver, 1);
    ASSERT_NE(claw, nullptr);
    Enemy* first = Dummy();
    EnemyPackSpawner& others = Pack("Droid", wolver->GetTransform().Position() + Vector3{3, 0, 0}, 1, true);
    Step(0.3f);
    Enemy* other = others.Enemies().front().Get();
    CharacterInteractionController* aim = wolver->InteractionController();
    for (bool boss : {false, true}) {
        first->isBoss = boss;
        aim->SetTarget(first);
        ASSERT_TRUE(StartUse(*claw, *wolver)) << boss;
        ASSERT_EQ(claw->TargetEnemy(), first);
        aim->SetTarget(other);
        const Vector3 otherAt = other->GetTransform().Position();
        const Vector3 firstAt = first->GetTransform().Position();
        AnimatorOf(*wolver)->OnSkillFire();
        EXPECT_LT((other->GetTransform().Position() - otherAt).Magnitude(), 0.01f) << boss;
        const Vector3 ahead = wolver->GetTransform().Position() + wolver->GetTransform().Forward() * 0.5f;
        if (boss) EXPECT_LT((first->GetTransform().Position() - firstAt).Magnitude(), 0.01f);
        else EXPECT_LT((first->GetTransform().Position() - ahead).Magnitude(), 0.3f);
        for (int i = 0; i < claw->animationPlayCount; ++i) AnimatorOf(*wolver)->OnSkillEnd();
        EXPECT_FALSE(claw->IsRunning());
        Step(0.2f);
    }
}

// The content keeps the props' numbers sound: errors name file and field.
TEST(PropSkillContent, UnsoundValuesAreLoadErrors) {
    const struct { int slot; const char* skill; const char* error; } cases[] = {
        {1, R"({"class": "BulldozerBettyAdvancedMining1", "name": "a", "baseValue": 0, "upgradeValue": 1.5})", "baseValue"},
        {2, R"({"class": "FreezerKaiDamageReduction2", "name": "a", "baseValue": 0.2, "upgradeValue": 1.0})", "upgradeValue"},
        {2, R"({"class": "WolverTornadoAttack2", "name": "a", "baseValue": 1, "cooldown": 5, "values": {"damageInterval": 0}})",
         "damageInterval"},
        {2, R"({"class": "AstroShurikenCloneSkill2", "name": "a", "baseValue": 1, "cooldown": 5,
             "values": {"minDistanceToNinjaThreshold": 5, "maxDistanceToNinjaThreshold": 4}})", "maxDistanceToNinjaThreshold"},
        {2, R"({"class": "SpaceDocRosieHealthField2", "name": "a", "baseValue": 1, "cooldown": 5, "values": {"interval": 0}})",
         "interval"},
    };
    for (const auto& c : cases) {
        const std::string skill = c.skill;
        const bool first = c.slot == 1;
        const std::string other = first ? R"({"class": "WelderSamAlliesFever2", "name": "b", "baseValue": 0.1, "upgradeValue": 0.2})"
                                        : R"({"class": "AerobotMiniGun1", "name": "b", "upgradeDamageValue": 0.2})";
        const std::string text = std::string(R"({"heroes": [{"hero": "Wolver", "skill1": )") + (first ? skill : other) +
                                 ", \"skill2\": " + (first ? other : skill) + "}]}";
        SkillContent content;
        std::vector<std::string> errors;
        EXPECT_FALSE(SkillContent::Read(engine::OrderedJson::parse(text), "skills.json", content, errors)) << c.error;
        bool named = false;
        for (const std::string& e : errors) named = named || (e.find(c.error) != std::string::npos && e.find("skills.json") != std::string::npos);
        EXPECT_TRUE(named) << c.error;
    }
}

} // namespace

/*
 * Follows single straight shots through their pool and counts how often each is taken back. The
 * pools are built here with a counting subclass, so a test can tell one release from two, which
 * health and pool state alone would not show. Shots fly along +z from an unrotated spawn, and the
 * other tests cover impact effects, piercing, level aim, radius changes and a type with no pool.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CombatTestScene.h"
#include "combat/LinearProjectile.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "support/LogLines.h"

namespace {

using namespace combattest;

// Counts how often its pool takes it back.
class CountingProjectile : public LinearProjectile {
public:
    int releases = 0;
    void OnPoolRelease() override {
        ++releases;
        // The base release must still run, or the counted shot would behave differently from a
        // normal one.
        LinearProjectile::OnPoolRelease();
    }
};

class ProjectileTest : public Battlefield {
protected:
    /// One pool of counting straight shots of `type`, `size` items, not growing.
    Pool<Projectile>& CountingPool(ProjectileType type, int size = 1, float impactDuration = 0.0f) {
        ProjectileTemplateSettings settings;
        settings.type = type;
        settings.impactEffectDuration = impactDuration;
        // The pool entry is filled in directly so that its prefab can build a CountingProjectile.
        // The returned pool lives inside this entry.
        ProjectileSpawnData& data = projectiles->spawnDatas.emplace_back();
        data.type = type;
        data.pool.maximumInstances = size;
        data.pool.instantiateAllAtInitialize = true;
        // The settings are captured by copy because the prefab can be built after this function
        // has returned.
        data.pool.prefab = engine::Prefab("Counting", [settings](engine::GameObject& root) {
            auto& projectile = root.AddComponent<CountingProjectile>();
            projectile.type = settings.type;
            projectile.collideRadius = 0.3f;
            // With a duration of 0 there is no particle at all, and a shot that hits can be
            // released in the same step.
            if (settings.impactEffectDuration > 0.0f) {
                engine::GameObject& impact = engine::GameObject::Create("Impact", &root.GetTransform());
                auto& particles = impact.AddComponent<engine::ParticleSystem>();
                particles.Main().loop = false;
                particles.Main().playOnAwake = false;
                particles.SetDuration(settings.impactEffectDuration);
                projectile.impactParticle.Reset(&particles);
            }
        });
        return data.pool;
    }

    // Sets no target, so the shot keeps its spawn direction. The cast holds only for types whose
    // pool came from CountingPool.
    CountingProjectile& Fire(ProjectileType type, engine::Vector3 at, float speed, float distance, float damage = 10.0f) {
        Projectile* projectile = projectiles->Spawn(type, at, engine::Quaternion::Identity());
        EXPECT_NE(projectile, nullptr);
        projectile->Shoot(ProjectileData(damage, speed, distance, engine::LayerMask::Bit(HeroLayer),
                                         engine::LayerMask::Bit(HeroLayer), nullptr));
        return *static_cast<CountingProjectile*>(projectile);
    }
};

TEST_F(ProjectileTest, AShotThatHitsAndReachesItsDistanceInOneStepIsReleasedOnce) {
    Pool<Projectile>& pool = CountingPool(ProjectileType::LaserBulletRed);
    Damageable& target = AddHero("Target", {0.0f, 0.0f, 1.0f});
    // 1 m per physics step: the first step reaches the target and passes the 0.5 m travel distance.
    CountingProjectile& shot = Fire(ProjectileType::LaserBulletRed, {0.0f, 0.9f, 0.0f}, 50.0f, 0.5f);
    runtime.Step(engine::Time::FixedDeltaTime());
    EXPECT_EQ(shot.releases, 1);
    EXPECT_TRUE(shot.IsAvailableInPool());
    EXPECT_FLOAT_EQ(target.CurrentHealth(), 90.0f);
    shot.ReleaseSelf();  // a late second release is ignored
    EXPECT_EQ(shot.releases, 1);
    // The pool hands the same item out again and it flies normally.
    CountingProjectile& again = Fire(ProjectileType::LaserBulletRed, {5.0f, 0.9f, 0.0f}, 10.0f, 1.0f);
    EXPECT_EQ(&again, &shot);
    EXPECT_EQ(pool.SpawnedObjects().size(), 1u);
    // 1 m at speed 10 takes 0.1 s, so 0.2 s is enough. Firing from x = 5 keeps this shot clear of
    // the first target, so it ends by distance alone.
    runtime.StepSeconds(0.2f);
    EXPECT_EQ(shot.releases, 2);
}

TEST_F(ProjectileTest, AnImpactEffectHoldsTheReleaseForItsDurationInRealTime) {
    CountingPool(ProjectileType::Rocket, 1, 1.5f);
    AddHero("Target", {0.0f, 0.0f, 1.0f});
    CountingProjectile& shot = Fire(ProjectileType::Rocket, {0.0f, 0.9f, 0.0f}, 50.0f, 10.0f);
    runtime.Step(engine::Time::FixedDeltaTime());
    ASSERT_EQ(shot.state, Projectile::State::Hit);
    // At this scale 1.4 s of real time is only 0.00014 s of game time. A wait in game time would
    // still be holding the shot at 1.6 s, when the release is expected.
    engine::Time::SetTimeScale(1e-4f);  // a menu pauses the game; the effect still ends on time
    runtime.StepSeconds(1.4f);
    EXPECT_EQ(shot.releases, 0);
    runtime.StepSeconds(0.2f);
    EXPECT_EQ(shot.releases, 1);
    // The scale is a static setting, so it is put back to keep later tests at normal speed.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ProjectileTest, APiercingShotDamagesEachTargetOnceAndFliesOn) {
    CountingPool(ProjectileType::Spear);
    Damageable& first = AddHero("First", {0.0f, 0.0f, 2.0f});
    Damageable& second = AddHero("Second", {0.0f, 0.0f, 4.0f});
    CountingProjectile& shot = Fire(ProjectileType::Spear, {0.0f, 0.9f, 0.0f}, 10.0f, 6.0f);
    // Set after Shoot but before the first step, so it is in force before any hit.
    shot.isPierceWeapon = true;
    // The 6 m take 0.6 s. The shot overlaps each hero for several steps of 0.2 m, so a health of
    // 90 shows that repeated contact is not counted again.
    runtime.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(first.CurrentHealth(), 90.0f);
    EXPECT_FLOAT_EQ(second.CurrentHealth(), 90.0f);
    EXPECT_EQ(shot.releases, 1);  // at its travel distance
}

TEST_F(ProjectileTest, AStraightShotAimedUpFliesLevel) {
    CountingPool(ProjectileType::LaserBulletRed);
    CountingProjectile& shot = Fire(ProjectileType::LaserBulletRed, {0.0f, 1.0f, 0.0f}, 10.0f, 20.0f);
    // The target is 5 m higher and 10 m ahead. Aiming straight at it would give forward.y of about
    // 0.45; the height must be dropped instead.
    shot.SetProjectileTarget({0.0f, 6.0f, 10.0f});
    engine::Vector3 forward = shot.GetTransform().Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
}

TEST_F(ProjectileTest, RadiusOverridesResizeOnlyOnRealChanges) {
    CountingPool(ProjectileType::Bubble);
    CountingProjectile& shot = Fire(ProjectileType::Bubble, {0.0f, 1.0f, 0.0f}, 1.0f, 1.0f);
    // A base radius of 1 makes the expected scale equal to the radius in each case.
    shot.collideRadius = 1.0f;
    struct Case {
        float radius;
        float expectedRadius;
        float expectedScale;
    };
    // The cases run in order on the same shot. A change of 0.005 is too small to count, 2 doubles
    // the size, 2 again must not double it to 4, and 0 leaves the last radius in place.
    for (Case c : {Case{1.005f, 1.0f, 1.0f}, Case{2.0f, 2.0f, 2.0f}, Case{2.0f, 2.0f, 2.0f}, Case{0.0f, 2.0f, 2.0f}}) {
        SCOPED_TRACE(c.radius);
        shot.OverrideProjectileRadius(c.radius);
        EXPECT_FLOAT_EQ(shot.collideRadius, c.expectedRadius);
        EXPECT_FLOAT_EQ(shot.GetTransform().LocalScale().x, c.expectedScale);
    }
}

TEST_F(ProjectileTest, ATypeWithoutAPoolMakesNoShotAndSaysSoOnce) {
    // Must exist before the first Spawn, so that both calls fall within its count.
    testsupport::LogLines log;
    EXPECT_EQ(projectiles->Spawn(ProjectileType::Flame, {}, engine::Quaternion::Identity()), nullptr);
    EXPECT_EQ(projectiles->Spawn(ProjectileType::Flame, {}, engine::Quaternion::Identity()), nullptr);
    EXPECT_EQ(log.Count("no pool for projectile type Flame"), 1);
}

} // namespace

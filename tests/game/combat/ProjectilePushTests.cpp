/*
 * Sends a pushing wave through two enemies, one of them marked as a boss, and compares health and
 * position afterwards. A second test checks the helper that limits a push to the walkable ground.
 */
#include <gtest/gtest.h>

#include "CombatTestScene.h"
#include "combat/Enemy.h"
#include "combat/EnemyKnockBack.h"
#include "engine/core/Time.h"

namespace {

using namespace combattest;
using engine::Vector3;

class PushTest : public Battlefield {};

// The wave damages each enemy once, pushes the ordinary ones and never a boss.
TEST_F(PushTest, TheMagneticWaveDamagesEveryEnemyOnceAndPushesNoBoss) {
    Register({MakeKind(EEnemyType::Slimy)});
    ProjectileTemplateSettings wave;
    wave.type = ProjectileType::MagneticPush;
    wave.projectileClass = ProjectileTemplateSettings::Class::MagneticPush;
    wave.collideRadius = 1.0f;
    wave.pushForce = 3.0f;
    wave.pushDuration = 0.2f;
    RegisterProjectiles({wave});
    EnemyPackSpawner& pack = AddPack(EEnemyType::Slimy, {0, 0, 5}, 2);
    Step(2);
    Enemy* plain = pack.Enemies()[0].Get();
    Enemy* boss = pack.Enemies()[1].Get();
    ASSERT_TRUE(plain != nullptr && boss != nullptr);
    // Both enemies are placed by hand in the wave's path, 5 m and 8 m out. The boss start is read
    // after this move, so only later movement counts.
    plain->GetTransform().SetPosition({0, 0, 5});
    boss->GetTransform().SetPosition({0.5f, 0, 8});
    boss->isBoss = true;
    const Vector3 bossStart = boss->GetTransform().Position();
    Projectile* projectile = projectiles->Spawn(ProjectileType::MagneticPush, {0, 0.5f, 0}, engine::Quaternion::Identity());
    ASSERT_NE(projectile, nullptr);
    projectile->Shoot(ProjectileData(5, 10, 12, engine::LayerMask::Bit(EnemyLayer), engine::LayerMask::Bit(EnemyLayer), nullptr));
    projectile->SetProjectileTarget({0, 0.5f, 12});
    // The wave covers 12 m at speed 10 in 1.2 s, so 1.5 s lets it pass both enemies and return to
    // its pool.
    runtime.StepSeconds(1.5f, engine::Time::FixedDeltaTime());
    // The wave deals 5, so a second hit on the same enemy would leave 20. This matters for the
    // plain one, which is pushed along the wave's own path.
    EXPECT_FLOAT_EQ(plain->Health()->CurrentHealth(), 25.0f);
    EXPECT_FLOAT_EQ(boss->Health()->CurrentHealth(), 25.0f);
    EXPECT_GT(plain->GetTransform().Position().z, 7.0f);
    // The tolerance of 0.3 m is far below the more than 2 m the plain enemy is moved.
    EXPECT_NEAR((boss->GetTransform().Position() - bossStart).Magnitude(), 0.0f, 0.3f);
    EXPECT_TRUE(projectile->IsAvailableInPool());
}

TEST_F(PushTest, APushStopsAtTheEdgeOfTheMesh) {
    // The ground is 120 m wide around the origin: a push toward x = 70 ends on its edge, not beyond.
    Vector3 end = EnemyKnockBack::ClampToMesh({58, 0, 0}, {70, 0, 0});
    EXPECT_LE(end.x, 60.5f);
    EXPECT_GT(end.x, 58.0f);
    // Inside the mesh the point is kept.
    Vector3 inside = EnemyKnockBack::ClampToMesh({0, 0, 0}, {3, 0, 0});
    EXPECT_NEAR(inside.x, 3.0f, 1e-3f);
}

} // namespace

/*
 * Fires one projectile of each kind at heroes in a small test battle and checks, at chosen
 * moments, their health and whether the shot is back in its pool. A test first registers
 * templates, which gives each type its pool, then fires, then advances the runtime in physics
 * steps. Damage is read as health lost from 100, and a return to the pool marks the end of a
 * flight. The last test leaves the battle aside and feeds faulty JSON to the content reader.
 */
#include <gtest/gtest.h>

#include "CombatTestScene.h"
#include "combat/ChemicalBombProjectile.h"
#include "combat/ComeBackProjectile.h"
#include "combat/DirectedProjectile.h"
#include "combat/EpicDashProjectile.h"
#include "combat/FlameProjectile.h"
#include "combat/MineProjectile.h"
#include "combat/MultipleProjectile.h"
#include "combat/Weapon.h"
#include "engine/core/Time.h"
#include "engine/json/JsonSerializer.h"

namespace {

using namespace combattest;
using Class = ProjectileTemplateSettings::Class;
using engine::Vector3;

// Shared setup for the flights: Template describes a kind, Fire launches it and StepFixed moves
// time on. Templates must be registered before Fire is called, because a type without a pool
// yields no projectile.
class ProjectileFamilyTest : public Battlefield {
protected:
    /// One template of the class for `type` (pool of 4), with an impact effect of `impact` seconds.
    ProjectileTemplateSettings Template(ProjectileType type, Class projectileClass, float impact = 0.0f) {
        // The same values are filled in for every class, so a test names only the type, the class
        // and, where it matters, the impact time.
        ProjectileTemplateSettings settings;
        settings.type = type;
        settings.projectileClass = projectileClass;
        settings.collideRadius = 0.4f;
        settings.impactEffectDuration = impact;
        settings.damageRadius = 2.0f;
        settings.impactRadius = 2.0f;
        settings.hitRadius = 2.0f;
        settings.maxCollideRadius = 1.0f;
        settings.testDuration = 10;
        // Three pellets turned by -10, 0 and 10 about the vertical axis. One metre out, the outer
        // two are only about 0.18 m off centre, so a close target catches all three.
        settings.pellets = {{{}, {0, -10, 0}}, {{}, {0, 0, 0}}, {{}, {0, 10, 0}}};
        settings.poolSize = 4;
        return settings;
    }
    // Spawns the shot already turned toward the target, then calls Shoot to hand over damage,
    // speed, distance and masks, and only then sets the target. Both masks hold just the hero
    // layer, so heroes are what these shots hit.
    Projectile& Fire(ProjectileType type, Vector3 from, Vector3 target, float damage = 10.0f, float speed = 10.0f,
                     float distance = 10.0f) {
        Projectile* projectile = projectiles->Spawn(type, from, engine::Quaternion::LookRotation(target - from));
        EXPECT_NE(projectile, nullptr);
        projectile->Shoot(ProjectileData(damage, speed, distance, engine::LayerMask::Bit(HeroLayer),
                                         engine::LayerMask::Bit(HeroLayer), nullptr));
        projectile->SetProjectileTarget(target);
        return *projectile;
    }
    // Uses the physics step as the frame length, so each frame advances by one fixed step.
    void StepFixed(float seconds) { runtime.StepSeconds(seconds, engine::Time::FixedDeltaTime()); }
};

// The flight of every kind at fixed times: where it is, what it damaged and when it is back in its pool.
TEST_F(ProjectileFamilyTest, EachKindHitsByItsOwnRule) {
    // The scenes that follow stand 20 m apart along x (0, 20, 40, 60, 80). With damage radii of 2
    // m, no blast can reach the hero of another scene and spoil its health count.
    RegisterProjectiles({Template(ProjectileType::Bomb, Class::Curved, 0.3f),
                         Template(ProjectileType::ChemicalBomb, Class::ChemicalBomb, 0.3f),
                         Template(ProjectileType::Rocket, Class::Directed),
                         Template(ProjectileType::BuckShot, Class::Multiple),
                         Template(ProjectileType::PierceNinjaStar, Class::ComeBack)});
    // A lobbed bomb landing on empty ground bursts harmlessly; a chemical bomb explodes there.
    Damageable& nearBomb = AddHero("NearBomb", {1.2f, 0, 6});
    // The hero stands 1.2 m from the landing point, inside the 2 m damage radius. Full health
    // afterwards therefore shows that a bomb meeting only ground deals nothing, not that the hero
    // was out of reach.
    Projectile& bomb = Fire(ProjectileType::Bomb, {0, 0.5f, 0}, {0, 0, 6});
    StepFixed(1.5f);
    EXPECT_FLOAT_EQ(nearBomb.CurrentHealth(), 100.0f);
    EXPECT_TRUE(bomb.IsAvailableInPool());
    Damageable& nearChemical = AddHero("NearChemical", {21.2f, 0, 6});
    Projectile& chemical = Fire(ProjectileType::ChemicalBomb, {20, 0.5f, 0}, {20, 0, 6});
    // The 1.5 s must cover the flight and the 0.3 s impact effect, since the bomb is expected back
    // in its pool by then.
    StepFixed(1.5f);
    EXPECT_FLOAT_EQ(nearChemical.CurrentHealth(), 90.0f);
    EXPECT_TRUE(chemical.IsAvailableInPool());

    // A missile reaches its target within its flight time and explodes on it.
    Damageable& missileTarget = AddHero("MissileTarget", {40, 0, 8});
    Projectile& missile = Fire(ProjectileType::Rocket, {40, 0.9f, 0}, {40, 0.9f, 8});
    // The target is 8 m away, which gives a flight of 0.8 s; the extra 0.05 s leaves room for the
    // hit and the release.
    StepFixed(0.85f);
    EXPECT_FLOAT_EQ(missileTarget.CurrentHealth(), 90.0f);
    EXPECT_TRUE(missile.IsAvailableInPool());

    // Buckshot: three pellets that all hit are spent, and the shot is back at the next step.
    Damageable& wall = AddHero("Wall", {60, 0, 1.0f});
    Projectile& buck = Fire(ProjectileType::BuckShot, {60, 0.9f, 0}, {60, 0.9f, 5});
    StepFixed(0.2f);
    EXPECT_FLOAT_EQ(wall.CurrentHealth(), 70.0f);  // three pellets, 10 each
    EXPECT_TRUE(buck.IsAvailableInPool());

    // A returning star hits its target out and back, then is released near its user.
    engine::GameObject& user = engine::GameObject::Create("StarUser");
    user.GetTransform().SetPosition({80, 0, 0});
    Damageable& starTarget = AddHero("StarTarget", {80, 0, 3});
    auto& star = static_cast<ComeBackProjectile&>(Fire(ProjectileType::PierceNinjaStar, {80, 0.9f, 0}, {80, 0.9f, 6}));
    // The user is set after firing but before the first step, so the star knows whom to return to
    // before its outward leg ends.
    star.SetProjectileUser(&user);
    StepFixed(1.1f);  // each leg takes testDuration / speed = 1 s
    EXPECT_TRUE(star.IsReturning());
    EXPECT_FLOAT_EQ(starTarget.CurrentHealth(), 90.0f);
    // Now 2.3 s in total, past both 1 s legs. The second loss of 10 shows that the way back may
    // hit a target already hit on the way out.
    StepFixed(1.2f);
    EXPECT_FLOAT_EQ(starTarget.CurrentHealth(), 80.0f);
    EXPECT_TRUE(star.IsAvailableInPool());
}

TEST_F(ProjectileFamilyTest, DirectedFlightTimeFollowsTheDistanceWithinHalfASecondAndOne) {
    // One case below, one inside and one above the limits: 3 m would take 0.3 s at a tenth of a
    // second per metre but is raised to 0.5, 8 m gives 0.8, and 20 m is cut from 2.0 to 1.0.
    const struct { float distance, seconds; } cases[] = {{3, 0.5f}, {8, 0.8f}, {20, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(DirectedProjectile::FlightDuration(c.distance), c.seconds) << c.distance;
}

TEST_F(ProjectileFamilyTest, AMineArmsAfterASecondAndVanishesHarmlesslyFiveSecondsLater) {
    RegisterProjectiles({Template(ProjectileType::Mine, Class::Mine)});
    auto& mine = static_cast<MineProjectile&>(Fire(ProjectileType::Mine, {0, 0.5f, 0}, {0, 0, 3}));
    // The checks bracket each deadline: 0.9 s and 1.1 s around arming at 1 s, then 5.8 s and 6.2 s
    // around the end at 6 s, which is 1 s to arm plus 5 s armed.
    StepFixed(0.9f);
    EXPECT_FALSE(mine.IsArmed());
    StepFixed(0.2f);
    EXPECT_TRUE(mine.IsArmed());
    StepFixed(4.7f);  // 5.8 s
    EXPECT_FALSE(mine.IsAvailableInPool());
    StepFixed(0.4f);  // 6.2 s
    EXPECT_TRUE(mine.IsAvailableInPool());
    // A second mine is set off by a hero stepping on it once armed.
    auto& second = static_cast<MineProjectile&>(Fire(ProjectileType::Mine, {10, 0.5f, 0}, {10, 0, 3}));
    StepFixed(1.2f);
    // The hero is added only after 1.2 s, when the mine is already armed, and at the mine's target
    // point, so contact happens at once.
    Damageable& walker = AddHero("Walker", {10, 0, 3});
    StepFixed(0.1f);
    EXPECT_FLOAT_EQ(walker.CurrentHealth(), 90.0f);
    EXPECT_TRUE(second.IsAvailableInPool());
}

TEST_F(ProjectileFamilyTest, TheDashTestsForContactOnlyFromHalfWayAndDamagesAroundItsLanding) {
    RegisterProjectiles({Template(ProjectileType::EpicDash, Class::EpicDash)});
    Damageable& start = AddHero("AtTheStart", {0, 0, 0.5f});
    Damageable& landing = AddHero("AtTheLanding", {0, 0, 8});
    // Spawned by hand because the dash needs the longer form of SetProjectileTarget, while Fire
    // uses the short one.
    Projectile* dash = projectiles->Spawn(ProjectileType::EpicDash, {0, 0, 0}, engine::Quaternion::Identity());
    ASSERT_NE(dash, nullptr);
    dash->Shoot(ProjectileData(25, 10, 10, engine::LayerMask::Bit(HeroLayer), engine::LayerMask::Bit(HeroLayer), nullptr));
    dash->SetProjectileTarget({0, 0, 8}, 4.0f, 1.0f, engine::Ease::Linear);
    StepFixed(0.4f);
    // At 0.4 s the dash is still short of half way, so the check reports no contact. This is what
    // spares the hero standing 0.5 m from the start.
    EXPECT_FALSE(static_cast<EpicDashProjectile*>(dash)->DoHitCheck());
    StepFixed(0.7f);
    EXPECT_FLOAT_EQ(start.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(landing.CurrentHealth(), 75.0f);
    EXPECT_TRUE(dash->IsAvailableInPool());
}

TEST_F(ProjectileFamilyTest, LeavingCombatPutsOutTheFlamesOfThatWeaponOnly) {
    RegisterProjectiles({Template(ProjectileType::Flame, Class::Flame)});
    Weapon& first = engine::GameObject::Create("GunA").AddComponent<Weapon>();
    Weapon& second = engine::GameObject::Create("GunB").AddComponent<Weapon>();
    std::vector<FlameProjectile*> flames;
    for (int i = 0; i < 3; ++i) {
        // At speed 1 over a distance of 10 the flames are far from finished, and no time is
        // stepped here, so only the raised event can release them.
        auto& flame = static_cast<FlameProjectile&>(Fire(ProjectileType::Flame, {0, 1, 0}, {0, 1, 10}, 10, 1.0f));
        flame.SetWeapon(i < 2 ? first : second);
        flames.push_back(&flame);
    }
    first.exitCombat.Raise();
    EXPECT_TRUE(flames[0]->IsAvailableInPool());
    EXPECT_TRUE(flames[1]->IsAvailableInPool());
    EXPECT_FALSE(flames[2]->IsAvailableInPool());
    // A released flame must also drop its subscription. Otherwise, once reused for another weapon,
    // it would still go out when its former weapon leaves combat.
    EXPECT_EQ(first.exitCombat.ListenerCount(), 0u);
    EXPECT_EQ(second.exitCombat.ListenerCount(), 1u);
}

TEST_F(ProjectileFamilyTest, AChemicalBombWithoutAnImpactEffectIsAContentError) {
    // Each entry carries one mistake: a missing impactEffectDuration, a testDuration of 0, a
    // missing damageRadius, an empty pellet list and a hitRadius on a linear shot. One Read call
    // must report all five, so it may not stop at the first error.
    engine::OrderedJson json = engine::OrderedJson::parse(R"({"projectiles": [
        {"type": "ChemicalBomb", "class": "chemicalBomb", "collideRadius": 0.4, "damageRadius": 2, "pool": {"size": 2}},
        {"type": "PierceNinjaStar", "class": "comeBack", "collideRadius": 0.3, "testDuration": 0, "pool": {"size": 2}},
        {"type": "Bomb", "class": "curved", "collideRadius": 0.3, "pool": {"size": 2}},
        {"type": "BuckShot", "class": "multiple", "collideRadius": 0.3, "pellets": [], "pool": {"size": 2}},
        {"type": "Rocket", "class": "linear", "collideRadius": 0.3, "hitRadius": 2, "pool": {"size": 2}}]})");
    ProjectileContent parsed;
    std::vector<std::string> errors;
    EXPECT_FALSE(ProjectileContent::Read(json, "projectiles.json", parsed, errors));
    auto has = [&errors](const std::string& part) {
        for (const std::string& error : errors)
            if (error.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("impactEffectDuration"));
    EXPECT_TRUE(has("testDuration"));
    EXPECT_TRUE(has("damageRadius"));  // required for a bomb
    EXPECT_TRUE(has("pellets"));
    EXPECT_TRUE(has("hitRadius"));     // not a field of a straight shot
}

} // namespace

#pragma once
// The commonest active skill: one skill animation (played one or more times per use) whose effect event fires
// projectiles at the hero's current target. Its cooldown stands still while its animation runs, so the next
// cooldown counts from the end of the use.
#include <cstdint>

#include "combat/ProjectileData.h"
#include "combat/ProjectileType.h"
#include "combat/skills/ActiveSkill.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
class Projectile;

class ProjectileSkill : public ActiveSkill {
public:
    /// The hero weapon whose sensor, animator, state machine and leaving combat the skill uses.
    engine::Handle<Weapon> weapon;
    /// Where projectiles appear.
    engine::Handle<engine::Transform> projectileSpawnPoint;
    ProjectileType skillProjectileType = ProjectileType::LaserBulletRed;
    /// The projectiles' damage and collision mask.
    std::uint32_t targetLayers = 0;
    /// [Units: m/s]
    float projectileSpeed = 10.0f;

    /// Sets the weapon and listens to it (while enabled).
    void SetWeapon(Weapon* newWeapon);
    void SetAnimRepeatCount(int repeatCount) { _animationPlayCount = repeatCount < 1 ? 1 : repeatCount; }
    int AnimationPlayCount() const { return _animationPlayCount; }
    int AnimLeft() const { return _animLeft; }

    virtual void SkillAnimStart();
    /// The effect: the base fires one standard projectile at the current target.
    virtual void OnSkillUse();
    virtual void SkillEnd();
    virtual void ExitCombat();
    void OnSkillUseAnimFired(int hash);
    void SkillEndAnimFire(int hash);

protected:
    void OnEnable() override;
    void OnDisable() override { UnbindEvents(); }
    void Update() override { RunReadinessTest(weapon.Get(), _animLeft == 0); }
    void StartFromQueue() override { SkillAnimStart(); }

    /// The standard shot's record: damage CurrentValue, projectileSpeed, the hero's attack range as travel
    /// distance (unless given), targetLayers as both masks and the hero as inflictor.
    ProjectileData StandardData(float travelDistance = -1.0f) const;
    /// A standard projectile: taken from the skill's pool at `position`, shot and aimed at `targetPoint`. Null
    /// when the pool has none.
    Projectile* FireStandard(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 targetPoint);
    engine::Vector3 SpawnPosition() const;
    engine::Vector3 HeroForward() const;
    engine::Vector3 HeroRight() const;
    engine::Quaternion FacingHeroForward() const { return engine::Quaternion::LookRotation(HeroForward()); }
    /// The current target's position (when there is one).
    bool TargetPosition(engine::Vector3& out) const;

    int _animationPlayCount = 1;
    int _animLeft = 0;

private:
    bool _loopingSet = false;
};

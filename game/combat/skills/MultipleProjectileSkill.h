#pragma once
// One skill animation that fires a fan of projectiles straight ahead: projectile i of n flies along hero
// forward + hero right x (0.2 i - 0.1 (n - 1)), so five spread over -0.4 .. 0.4 of the hero's right. No target
// is needed for the effect; the cooldown runs again while the animation plays.
#include <cstdint>
#include <vector>

#include "combat/ProjectileType.h"
#include "combat/skills/ActiveSkill.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}
class Projectile;

class MultipleProjectileSkill : public ActiveSkill {
public:
    engine::Handle<Weapon> weapon;
    engine::Handle<engine::Transform> projectileSpawnPoint;
    ProjectileType skillProjectileType = ProjectileType::LaserBulletRed;
    int projectileCount = 5;
    std::uint32_t targetLayers = 0;
    float projectileSpeed = 10.0f;
    /// [Units: m] how far each projectile flies.
    float projectileTravelDistance = 8.0f;
    /// Hide visualToShow from the throw until the animation ends (a prop the hero throws).
    bool doHideWhenNotUsed = false;
    engine::Handle<engine::GameObject> visualToShow;
    /// Raised with each projectile right after its launch.
    engine::Event<Projectile*> projectileFire;

    void SetWeapon(Weapon* newWeapon);
    /// The fan's sideways offsets (times hero right) for `count` projectiles.
    static std::vector<float> FanOffsets(int count);

    void SkillAnimStarted();
    void OnSkillUsed(int hash);
    void SkillEnd(int hash);
    void ExitCombat();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { RunReadinessTest(weapon.Get(), true); }
    void StartFromQueue() override { SkillAnimStarted(); }

private:
    void ShowVisual(bool shown);
};

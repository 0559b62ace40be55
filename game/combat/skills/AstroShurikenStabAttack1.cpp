/*
 * Turns the star count into a list of angles and throws one star per angle, each aimed at a point
 * at the hero's attack range. The count is set on unlocking or upgrading and is 0 before, which
 * gives an empty fan.
 */
#include "combat/skills/AstroShurikenStabAttack1.h"

#include "combat/ComeBackProjectile.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"

void AstroShurikenStabAttack1::Unlocked() {
    ProjectileSkill::Unlocked();
    _currentStabCount = skillLevel >= 2 ? upgradeStabCount : stabCount;
}

void AstroShurikenStabAttack1::Upgrade() {
    ProjectileSkill::Upgrade();
    _currentStabCount = upgradeStabCount;
}

std::vector<float> AstroShurikenStabAttack1::FanAngles(int count, float degrees, float divisor) {
    std::vector<float> angles;
    // A single star flies straight ahead. A zero divisor sends all stars straight ahead rather
    // than dividing by it, and a count of zero or less gives no angles.
    if (count == 1 || divisor == 0.0f) {
        if (count >= 1) angles.assign(static_cast<size_t>(count), 0.0f);
        return angles;
    }
    const float step = degrees / divisor;
    // For 3 stars, 25 degrees and divisor 1 the angles are -25, 0 and 25; 5 stars widen the fan to
    // -50 to 50 instead of packing it tighter.
    for (int i = 0; i < count; ++i)
        angles.push_back(step * (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f));
    return angles;
}

void AstroShurikenStabAttack1::OnSkillUse() {
    const engine::Vector3 spawn = SpawnPosition();
    const float range = HeroAttackRange();
    for (float angle : FanAngles(_currentStabCount, stabDegrees, test)) {
        engine::Vector3 direction = engine::Quaternion::AngleAxis(angle, engine::Vector3::Up()) * HeroForward();
        Projectile* projectile = FireStandard(spawn, engine::Quaternion::Identity(), spawn + direction * range);
        // A failed shot ends the whole fan; stars already thrown fly on.
        if (projectile == nullptr) return;
        auto* star = dynamic_cast<ComeBackProjectile*>(projectile);
        if (star == nullptr) {
            // The content check requires returning stars; a star that cannot return simply flies on.
            engine::Log::Warning("AstroShurikenStabAttack1: its projectiles do not return");
            continue;
        }
        star->SetProjectileUser(&GetGameObject());
    }
}

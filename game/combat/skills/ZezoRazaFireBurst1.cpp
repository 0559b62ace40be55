/*
 * Runs a routine that holds the hero's navigation, fires rockets with random scatter at both ends,
 * and releases him after the last wait. The target is asked for again before each rocket, so the
 * burst follows it.
 */
#include "combat/skills/ZezoRazaFireBurst1.h"

#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "heroes/Character.h"
#include "heroes/CharacterNavigationController.h"

void ZezoRazaFireBurst1::HoldHero(bool hold) {
    if (Character* hero = Hero())
        if (CharacterNavigationController* navigation = hero->NavigationController()) navigation->DoUpdate(!hold);
}

void ZezoRazaFireBurst1::OnDisable() {
    ProjectileSkill::OnDisable();
    // A burst cut off (the hero switched off) must not leave the hero standing still for good.
    HoldHero(false);
}

void ZezoRazaFireBurst1::OnSkillUse() {
    // Two bursts must not overlap: the first to finish would release the hero during the other.
    StopRoutine(_burst);
    _burst = StartRoutine(Burst());
}

engine::Routine ZezoRazaFireBurst1::Burst() {
    HoldHero(true);
    const int count = skillLevel >= 2 ? upgradeRocketCount : rocketCount;
    for (int i = 0; i < count; ++i) {
        const engine::Transform& self = GetTransform();
        engine::Vector3 aim;
        if (!TargetPosition(aim)) aim = self.Position() + self.Forward() * 5.0f;
        FireStandard(SpawnPosition() + engine::Random::InsideUnitSphere() * randomStartPositionMultiplier,
                     engine::Quaternion::Identity(), aim + engine::Random::InsideUnitSphere() * randomTargetPosMultiplier);
        // The wait also follows the last rocket: 4 rockets hold the hero about 0.6 s, 7 about 1.05
        // s.
        co_await engine::WaitForSeconds(waitDurationBetweenRockets);
    }
    HoldHero(false);
}

#include "combat/skills/AerobotAirStrike2.h"

#include "combat/visuals/AerobotHeadLightHandler.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"

void AerobotAirStrike2::OnSkillUse() {
    StopRoutine(_strike);
    if (AerobotHeadLightHandler* lights = headLights.Get()) lights->TurnOn();
    _strike = StartRoutine(AirStrikeStart());
}

void AerobotAirStrike2::LightsOff() {
    if (AerobotHeadLightHandler* lights = headLights.Get()) lights->TurnOff();
}

void AerobotAirStrike2::OnDisable() {
    // A strike cut short (the hero leaves) leaves no light pulsing.
    LightsOff();
    _striking = false;
    ProjectileSkill::OnDisable();
}

engine::Routine AerobotAirStrike2::AirStrikeStart() {
    _striking = true;
    co_await engine::WaitForSeconds(waitForAirStrikeAfterTurnedOnHeadLightsDuration);
    for (int i = 0; i < rocketCount; ++i) {
        const engine::Transform& self = GetTransform();
        engine::Vector3 start = self.Position() + airStrikeStartPosition + engine::Random::InsideUnitSphere() * randomPosMultiplier;
        // The target is read again for every rocket: one that is gone leaves the rest beside the hero.
        engine::Vector3 aim;
        if (TargetPosition(aim)) aim = aim + HeroRight();
        else aim = self.Position() + self.Right();
        FireStandard(start, engine::Quaternion::Identity(), aim + engine::Random::InsideUnitSphere() * randomTargetPosMultiplier);
        co_await engine::WaitForSeconds(waitDurationBetweenRockets);
    }
    _striking = false;
    LightsOff();
}

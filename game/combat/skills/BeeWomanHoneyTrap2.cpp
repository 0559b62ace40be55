/*
 * Works in two phases on one reused pot: the animation start puts it in the hand with the skill's
 * value, and the later effect launches it. If the state has changed or no target is left by then,
 * the pot is not launched.
 */
#include "combat/skills/BeeWomanHoneyTrap2.h"

#include "combat/skills/props/HoneyPot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void BeeWomanHoneyTrap2::SkillAnimStarted() {
    PlacingSkill::SkillAnimStarted();
    if (HoneyPot* pot = honeyPot.Get()) {
        OwnProp(pot->GetGameObject());
        pot->ShowPot(projectileSpawnPoint.Get(), CurrentValue());
    }
}

void BeeWomanHoneyTrap2::OnSkillUsed() {
    HoneyPot* pot = honeyPot.Get();
    engine::Vector3 target;
    if (pot == nullptr || !StateIsUsingSkill() || !TargetPosition(target)) return;
    // The second argument is the distance from the hero, not from the hand.
    pot->Launch(target, (target - GetTransform().Position()).Magnitude());
    if (skillLevel >= 2) pot->SetUpgradeAreaIncrease(upgradeAreaIncreaseRation);
}

void BeeWomanHoneyTrap2::ExitCombat() {
    if (HoneyPot* pot = honeyPot.Get()) pot->ExitCombat();
    PlacingSkill::ExitCombat();
}

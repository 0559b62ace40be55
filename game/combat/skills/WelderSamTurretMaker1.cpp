/*
 * Drives two turrets through a cycle kept in _state: packed, held in the hand, thrown.
 * SkillAnimStarted packs them, each accepted OnSkillUsed moves the state one step on, and SkillEnd
 * and ExitCombat put it back to Waiting. Each way back into the bag goes through Pack, which a
 * turret's onAttackFinish also calls.
 */
#include "combat/skills/WelderSamTurretMaker1.h"

#include "combat/Weapon.h"
#include "combat/skills/props/WelderTurret.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void WelderSamTurretMaker1::OnPropsReady() {
    for (int i = 0; i < 2; ++i) {
        WelderTurret* turret = (i == 0 ? welderTurret : welderTurret2).Get();
        if (turret == nullptr) continue;
        // Dropping the old subscription first keeps a repeated call from leaving two handlers on
        // one turret.
        turret->onAttackFinish.UnsubscribeOwner(this);
        engine::Handle<WelderTurret> handle(turret);
        turret->onAttackFinish.Subscribe(*this, [this, handle] { Pack(handle.Get()); });
    }
}

void WelderSamTurretMaker1::OnDisable() {
    for (WelderTurret* turret : {welderTurret.Get(), welderTurret2.Get()})
        if (turret != nullptr) turret->onAttackFinish.UnsubscribeOwner(this);
    PlacingSkill::OnDisable();
}

void WelderSamTurretMaker1::OnStart() {
    if (WelderTurret* second = welderTurret2.Get()) second->GetGameObject().SetActive(false);
}

void WelderSamTurretMaker1::Pack(WelderTurret* turret) {
    if (turret != nullptr) turret->SetParentAndReset(bagTransform.Get());
}

void WelderSamTurretMaker1::SkillAnimStarted() {
    if (Weapon* tool = weapon.Get()) tool->exitCombat.Raise();
    Pack(welderTurret.Get());
    Pack(welderTurret2.Get());
    if (engine::GameObject* welder = weaponVisual.Get()) welder->SetActive(false);
    PlacingSkill::SkillAnimStarted();
}

void WelderSamTurretMaker1::OnSkillUsed() {
    // An effect without a target, or outside the skill's use, leaves _state alone, so the step is
    // not used up.
    if (!StateIsUsingSkill() || CurrentTarget() == nullptr) return;
    WelderTurret* first = welderTurret.Get();
    WelderTurret* second = welderTurret2.Get();
    switch (_state) {
    case SkillState::Waiting:
        // Both get the stats at any level; below level 2 the second is simply not thrown.
        for (WelderTurret* turret : {first, second}) {
            if (turret == nullptr) continue;
            turret->SetParentAndReset(rightHandTransform.Get());
            turret->SetStats(CurrentValue(), projectileSpeed, turretDuration);
        }
        _state = SkillState::HoldingBagPack;
        break;
    case SkillState::HoldingBagPack: {
        const engine::Transform& self = GetTransform();
        if (first != nullptr) {
            OwnProp(first->GetGameObject());
            // Mostly sideways: a quarter part forward to one part right. The second turret mirrors
            // this to the left.
            first->ThrowTurret(self.Right() + self.Forward() * 0.25f);
        }
        if (skillLevel >= 2 && second != nullptr) {
            OwnProp(second->GetGameObject());
            second->GetGameObject().SetActive(true);
            second->ThrowTurret(self.Forward() * 0.25f - self.Right());
        }
        _state = SkillState::BackpackThrown;
        break;
    }
    case SkillState::BackpackThrown: break;
    }
}

void WelderSamTurretMaker1::SkillEnd() {
    PlacingSkill::SkillEnd();
    // Turrets still in the hand (the throw never came) go back into the backpack.
    if (_state == SkillState::HoldingBagPack) {
        Pack(welderTurret.Get());
        Pack(welderTurret2.Get());
    }
    if (engine::GameObject* welder = weaponVisual.Get()) welder->SetActive(true);
    // Reset last: the check above needs to know whether the throw came.
    _state = SkillState::Waiting;
}

void WelderSamTurretMaker1::ExitCombat() {
    // Thrown turrets stay out here and come back through onAttackFinish.
    if (_state == SkillState::HoldingBagPack) {
        Pack(welderTurret.Get());
        Pack(welderTurret2.Get());
    }
    if (engine::GameObject* welder = weaponVisual.Get()) welder->SetActive(true);
    _state = SkillState::Waiting;
    PlacingSkill::ExitCombat();
}

#include "combat/skills/PlacingSkill.h"

#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "heroes/CharacterAnimatorController.h"

void PlacingSkill::SetWeapon(Weapon* newWeapon) {
    weapon.Reset(newWeapon);
    if (!IsEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    BindEvents(newWeapon,
               [this](int hash) {
                   if (hash != TriggerHash() || !IsRunning()) return;
                   OnSkillUsed();
                   PlayUseEffects(GetTransform().Position() + GetTransform().Forward());
               },
               [this](int hash) {
                   if (hash == TriggerHash()) SkillEnd();
               },
               [this] { ExitCombat(); });
}

void PlacingSkill::SkillAnimStarted() {
    _isSkillReady = false;
    _skillWaiting = false;
    BeginUse();
    if (CharacterAnimatorController* animator = Animator(weapon.Get())) animator->StartFightAnim(TriggerHash());
}

void PlacingSkill::SkillEnd() { EndUse(weapon.Get()); }

void PlacingSkill::ExitCombat() {
    if (!IsRunning()) return;
    if (CharacterAnimatorController* animator = Animator(weapon.Get())) animator->DoAttackPose(false);
    EndUse(weapon.Get());
}

#pragma once
// Starts and ends the hero's attack pose and swing for a melee weapon.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/utilities/AnimationParameterHashPair.h"

class CharacterAnimatorController;

class MeleeWeaponAnimationController : public engine::Component {
public:
    /// The hero animator trigger of this weapon's swing.
    Zubaris::Utilities::AnimationParameterHashPair attackTrigger{"Attack"};

    void SetAnimatorController(CharacterAnimatorController* value);
    /// Attack pose on, then the swing.
    void StartAttack();
    /// Attack pose off.
    void ExitCombat();

private:
    engine::Handle<CharacterAnimatorController> _animatorController;
};

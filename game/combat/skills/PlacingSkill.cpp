/*
 * Drives a placing skill from the weapon's animation events and looks after the props it leaves in
 * the world. SetWeapon binds the events and then calls OnPropsReady, the effect event reaches the
 * subclass through OnSkillUsed, and SkillEnd or ExitCombat closes the use. Props passed to OwnProp
 * are kept as handles until OnDestroy.
 */
#include "combat/skills/PlacingSkill.h"

#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "combat/WeaponStateController.h"
#include "heroes/CharacterAnimatorController.h"
#include "heroes/CharacterInteractable.h"

void PlacingSkill::SetWeapon(Weapon* newWeapon) {
    weapon.Reset(newWeapon);
    if (!IsEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    BindEvents(newWeapon,
               [this](int hash) {
                   // The IsRunning test drops an effect event that arrives after ExitCombat has
                   // already ended the use.
                   if (hash != TriggerHash() || !IsRunning()) return;
                   OnSkillUsed();
                   PlayUseEffects(GetTransform().Position() + GetTransform().Forward());
               },
               [this](int hash) {
                   if (hash == TriggerHash()) SkillEnd();
               },
               [this] { ExitCombat(); });
    OnPropsReady();
}

void PlacingSkill::SkillAnimStarted() {
    _isSkillReady = false;
    _skillWaiting = false;
    BeginUse();
    if (CharacterAnimatorController* animator = Animator(weapon.Get())) animator->StartFightAnim(TriggerHash());
}

void PlacingSkill::SkillEnd() { EndUse(weapon.Get()); }

void PlacingSkill::ExitCombat() {
    // Keeps an idle skill from changing the hero's pose when combat ends.
    if (!IsRunning()) return;
    if (CharacterAnimatorController* animator = Animator(weapon.Get())) animator->DoAttackPose(false);
    EndUse(weapon.Get());
}

void PlacingSkill::OwnProp(engine::GameObject& prop) {
    // Each prop is listed once, so a skill may register the same object on every use.
    for (const auto& handle : _props)
        if (handle.Get() == &prop) return;
    _props.emplace_back(&prop);
}

void PlacingSkill::OnDestroy() {
    // Chosen first, destroyed after: a destroy may take this skill's own object with it (at teardown).
    std::vector<engine::Handle<engine::GameObject>> loose;
    // Only props outside this object's hierarchy are taken; those still under it go with their
    // parent.
    for (const auto& handle : _props)
        if (engine::GameObject* prop = handle.Get(); prop != nullptr && !prop->IsDestroyPending() &&
                                                     !prop->GetTransform().IsChildOf(GetTransform()))
            loose.push_back(handle);
    _props.clear();
    DestroyAll(loose);
}

void PlacingSkill::DestroyAll(const std::vector<engine::Handle<engine::GameObject>>& objects) {
    // Each handle is resolved again here, since destroying one object may already have removed a
    // later one.
    for (const auto& handle : objects)
        if (engine::GameObject* object = handle.Get(); object != nullptr && !object->IsDestroyPending())
            engine::GameObject::Destroy(object);
}

// False as well when there is no weapon or it has no state controller.
bool PlacingSkill::StateIsUsingSkill() const {
    Weapon* user = weapon.Get();
    WeaponStateController* state = user != nullptr ? user->WeaponStateController() : nullptr;
    return state != nullptr && state->IsUsingSkill();
}

bool PlacingSkill::TargetPosition(engine::Vector3& out) const {
    CharacterInteractable* target = CurrentTarget();
    if (target == nullptr) return false;
    out = target->GetTransform().Position();
    return true;
}

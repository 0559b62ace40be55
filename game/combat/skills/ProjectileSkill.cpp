/*
 * Runs a projectile skill from trigger to end. SetWeapon binds the weapon's events, SkillAnimStart
 * starts the animation, each effect event passes through OnSkillUseAnimFired to the overridable
 * OnSkillUse, and end events count _animLeft down to SkillEnd. FireStandard and StandardData build
 * the shot for the base and for subclasses.
 */
#include "combat/skills/ProjectileSkill.h"

#include "combat/Projectile.h"
#include "combat/ProjectileManager.h"
#include "combat/Weapon.h"
#include "combat/WeaponStateController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "heroes/CharacterAnimatorController.h"
#include "heroes/CharacterInteractable.h"

void ProjectileSkill::OnEnable() { SetWeapon(weapon.Get()); }

void ProjectileSkill::SetWeapon(Weapon* newWeapon) {
    weapon.Reset(newWeapon);
    // A weapon set while the skill is off is only stored; OnEnable comes back here to bind it.
    if (!IsEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    BindEvents(newWeapon, [this](int hash) { OnSkillUseAnimFired(hash); }, [this](int hash) { SkillEndAnimFire(hash); },
               [this] { ExitCombat(); });
}

void ProjectileSkill::SkillAnimStart() {
    CharacterAnimatorController* animator = Animator(weapon.Get());
    // Remembered so that SkillEnd resets looping only if this use switched it on.
    _loopingSet = _animationPlayCount > 1;
    if (animator != nullptr) animator->SetSkillLooping(_loopingSet);
    _animLeft = _animationPlayCount;
    BeginUse();
    if (animator != nullptr) animator->StartFightAnim(TriggerHash());
    _isSkillReady = false;
    _skillWaiting = false;
}

void ProjectileSkill::OnSkillUseAnimFired(int hash) {
    if (hash != TriggerHash()) return;
    Weapon* user = weapon.Get();
    WeaponStateController* state = user != nullptr ? user->WeaponStateController() : nullptr;
    // Checked again at the event, because the target may have been lost since the animation began;
    // neither shot nor effects follow then.
    if (state == nullptr || !state->IsUsingSkill() || CurrentTarget() == nullptr) return;
    OnSkillUse();
    // Played after OnSkillUse whether or not a projectile could be spawned.
    PlayUseEffects(SpawnPosition());
}

void ProjectileSkill::OnSkillUse() {
    engine::Vector3 target;
    if (!TargetPosition(target)) return;
    FireStandard(SpawnPosition(), FacingHeroForward(), target);
}

void ProjectileSkill::SkillEndAnimFire(int hash) {
    if (hash != TriggerHash()) return;
    // A play count of 2 goes 2, 1, 0: the first end event leaves the use running and the second
    // ends it.
    --_animLeft;
    if (_animLeft <= 0) SkillEnd();
}

void ProjectileSkill::SkillEnd() {
    _animLeft = 0;
    // A repeating animation left looping would keep the hero in it after the last play and block its
    // normal attacks.
    if (_loopingSet)
        if (CharacterAnimatorController* animator = Animator(weapon.Get())) animator->SetSkillLooping(false);
    _loopingSet = false;
    EndUse(weapon.Get());
}

void ProjectileSkill::ExitCombat() {
    if (CharacterAnimatorController* animator = Animator(weapon.Get())) animator->DoAttackPose(false);
    // Only the running use is ended: a queued start stays queued for the next fight.
    SkillEnd();
}

ProjectileData ProjectileSkill::StandardData(float travelDistance) const {
    // A negative distance, the default, selects the hero's attack range, while an explicit 0 is
    // kept as 0. The cast is needed because this const method passes the hero as a non-const
    // pointer.
    return ProjectileData(CurrentValue(), projectileSpeed, travelDistance >= 0.0f ? travelDistance : HeroAttackRange(),
                          targetLayers, targetLayers, const_cast<engine::GameObject*>(&GetGameObject()));
}

Projectile* ProjectileSkill::FireStandard(engine::Vector3 position, engine::Quaternion rotation,
                                          engine::Vector3 targetPoint) {
    ProjectileManager* manager = ProjectileManager::Instance();
    Projectile* projectile = manager != nullptr ? manager->Spawn(skillProjectileType, position, rotation) : nullptr;
    // Covers both a missing manager and a failed spawn, so callers must expect null.
    if (projectile == nullptr) return nullptr;
    projectile->Shoot(StandardData());
    // The aim is set after Shoot has handed over the shot's data.
    projectile->SetProjectileTarget(targetPoint);
    return projectile;
}

engine::Vector3 ProjectileSkill::SpawnPosition() const {
    const engine::Transform* point = projectileSpawnPoint.Get();
    // Without a spawn point, shots and effects start one unit above the hero's position.
    return point != nullptr ? point->Position() : GetTransform().Position() + engine::Vector3::Up();
}

engine::Vector3 ProjectileSkill::HeroForward() const { return GetTransform().Forward(); }

engine::Vector3 ProjectileSkill::HeroRight() const { return GetTransform().Right(); }

bool ProjectileSkill::TargetPosition(engine::Vector3& out) const {
    CharacterInteractable* target = CurrentTarget();
    // On false, out is left untouched, so callers must test the result before using it.
    if (target == nullptr) return false;
    out = target->GetTransform().Position();
    return true;
}

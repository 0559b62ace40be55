/*
 * Keeps a pool of clones and runs each use in two steps: Create tops the pool up to the current
 * count, then Activate places every living clone on the hero, arms it and springs it out. Landing
 * hands a clone to its own navigation and gives it the hero's target. One timer dismisses the
 * whole group, and disabling or destroying the skill cuts everything short. The count stays 0
 * until the skill is unlocked or upgraded, so no clone is made before that.
 */
#include "combat/skills/AstroShurikenCloneSkill2.h"

#include "combat/Weapon.h"
#include "combat/skills/props/AstroShurikenClone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "heroes/Character.h"
#include "heroes/CharacterInteractable.h"
#include "heroes/CharacterInteractionController.h"
#include "heroes/CharacterNavigationController.h"

void AstroShurikenCloneSkill2::Unlocked() {
    PlacingSkill::Unlocked();
    // Read after the base call, so unlocking an already upgraded skill keeps the larger count.
    _currentSpawnCount = skillLevel >= 2 ? upgradeSpawnCount : spawnCount;
}

void AstroShurikenCloneSkill2::Upgrade() {
    PlacingSkill::Upgrade();
    _currentSpawnCount = upgradeSpawnCount;
}

engine::Vector3 AstroShurikenCloneSkill2::CloneOffset(engine::Vector3 offset, float yaw, int k, int n) {
    engine::Vector3 o = engine::Quaternion::Euler({0.0f, yaw, 0.0f}) * offset;
    // k - n / 2 is an integer division, so an even count is not centred. With offset (1.5, 0, -1),
    // yaw 0 and n = 2, the clones go to x = -1.5 and x = 0, both at z = -1.
    return {o.x * static_cast<float>(k - n / 2), o.y, o.z};
}

void AstroShurikenCloneSkill2::OnSkillUsed() {
    if (!StateIsUsingSkill()) return;
    Create();
    Activate();
    _dismiss.Kill();
    engine::Handle<AstroShurikenCloneSkill2> self(this);
    // The time counts from the latest use: a new use replaces the running timer, so an older one
    // cannot dismiss the clones early. Clones that are already inactive are skipped.
    _dismiss = engine::Tweens::DelayedCall(cloneNinjasActiveDuration, [self] {
        if (AstroShurikenCloneSkill2* skill = self.Get())
            for (const auto& handle : skill->_cloneNinjas)
                if (AstroShurikenClone* clone = handle.Get(); clone != nullptr && clone->GetGameObject().ActiveSelf()) clone->GetLost();
    }).SetTarget(this);
}

void AstroShurikenCloneSkill2::Create() {
    // Handles of destroyed clones are dropped first, so that the size counts living clones and the
    // missing ones are made again below.
    std::erase_if(_cloneNinjas, [](const engine::Handle<AstroShurikenClone>& h) { return h.Get() == nullptr; });
    if (static_cast<int>(_cloneNinjas.size()) >= _currentSpawnCount || !cloneNinjaPrefab) return;
    // Each batch gets its own group. After an upgrade from 2 to 3, the two existing clones stay
    // where they are and a single new one is made under a second group.
    engine::GameObject& group = engine::GameObject::Create("CloneNinjas");
    _groups.emplace_back(&group);
    const engine::Vector3 at = GetTransform().Position();
    while (static_cast<int>(_cloneNinjas.size()) < _currentSpawnCount) {
        AstroShurikenClone* clone = cloneNinjaPrefab(group.GetTransform(), at);
        // Without this break a maker that returns null would keep the loop running forever, as the
        // size would not grow. The clones made so far are still used.
        if (clone == nullptr) {
            engine::Log::Error("AstroShurikenCloneSkill2: the clone template made no clone; " +
                               std::to_string(_cloneNinjas.size()) + " clones fight");
            break;
        }
        _cloneNinjas.emplace_back(clone);
        clone->Initialize();
        clone->GetTransform().SetParent(&group.GetTransform(), true);
    }
}

void AstroShurikenCloneSkill2::Activate() {
    _dismiss.Kill();
    // Springs left from the previous use would pull the clones towards their old places while the
    // new ones start.
    for (engine::Tween& move : _moves) move.Kill();
    _moves.clear();
    Character* hero = Hero();
    Weapon* gun = weapon.Get();
    // The clones fight with the weapon's calculated damage, or with the skill's own value when
    // there is no weapon. It is fixed for this use.
    const float damage = gun != nullptr ? gun->GetCalculatedWeaponDamage() : CurrentValue();
    const engine::Vector3 at = GetTransform().Position();
    const float yaw = GetTransform().EulerAngles().y;
    const int n = static_cast<int>(_cloneNinjas.size());
    engine::Handle<AstroShurikenCloneSkill2> self(this);
    for (int k = 0; k < n; ++k) {
        AstroShurikenClone* clone = _cloneNinjas[static_cast<size_t>(k)].Get();
        if (clone == nullptr) continue;
        // Every clone starts on the hero, even one still standing from the last use, and is active
        // before it is given its hero and damage.
        clone->GetTransform().SetPositionAndRotation(at, GetTransform().Rotation());
        clone->GetGameObject().SetActive(true);
        clone->ActivateCloneNinja(hero, damage);
        Character* body = clone->Self();
        CharacterNavigationController* navigation = body != nullptr ? body->NavigationController() : nullptr;
        // The spring out is a tween: the clone's agent waits until it has landed.
        if (navigation != nullptr) navigation->ToggleNavMesh(false);
        engine::Handle<AstroShurikenClone> cloneHandle(clone);
        _moves.push_back(engine::Tweens::Move(clone->GetTransform(), at + CloneOffset(cloneNinjaSpawnOffset, yaw, k, n),
                                              cloneNinjaSpawnDuration)
                             .SetEase(engine::Ease::OutBack)
                             .OnComplete([self, cloneHandle] {
                                 // By the time of landing the skill or the clone may be gone, or
                                 // the clone may already be vanishing; then it must not be given
                                 // legs or a target again.
                                 AstroShurikenCloneSkill2* skill = self.Get();
                                 AstroShurikenClone* landed = cloneHandle.Get();
                                 Character* unit = landed != nullptr ? landed->Self() : nullptr;
                                 if (skill == nullptr || unit == nullptr || landed->IsVanishing()) return;
                                 if (CharacterNavigationController* legs = unit->NavigationController()) {
                                     // The agent is switched on before it is warped to where the
                                     // tween left the clone, so that it walks on from there.
                                     legs->ToggleNavMesh(true);
                                     legs->Warp(landed->GetTransform().Position());
                                 }
                                 // The target is looked up at landing, not at the use, so the
                                 // clones follow a hero who has switched enemies meanwhile. A
                                 // target that is not an enemy is ignored.
                                 CharacterInteractable* target = skill->CurrentTarget();
                                 if (target != nullptr && target->IsEnemy())
                                     if (CharacterInteractionController* aim = unit->InteractionController()) aim->SetTarget(target);
                             }));
    }
}

void AstroShurikenCloneSkill2::SkillEnd() {
    if (IsRunning()) engine::Log::Info("Clone Ninjas- SkillEnd");
    PlacingSkill::SkillEnd();
}

void AstroShurikenCloneSkill2::OnDisable() {
    // The springs and the timer stop before the clones are sent off at once, so neither acts on
    // them afterwards.
    for (engine::Tween& move : _moves) move.Kill();
    _moves.clear();
    _dismiss.Kill();
    for (const auto& handle : _cloneNinjas)
        if (AstroShurikenClone* clone = handle.Get(); clone != nullptr && clone->GetGameObject().ActiveSelf()) clone->GetLostImmediately();
    PlacingSkill::OnDisable();
}

void AstroShurikenCloneSkill2::OnDestroy() {
    // The clones stand in the world, not under the hero: they go with the hero's unit.
    std::vector<engine::Handle<engine::GameObject>> groups = std::move(_groups);
    // The groups now live in the local list and the members are empty, so the skill refers to no
    // clones while the base tears down; the groups are destroyed last.
    _groups.clear();
    _cloneNinjas.clear();
    PlacingSkill::OnDestroy();
    DestroyAll(groups);
}

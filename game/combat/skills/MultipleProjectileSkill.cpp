/*
 * Fires a fan of projectiles from one animation event. SetWeapon binds the weapon's events,
 * SkillAnimStarted triggers the animation, OnSkillUsed spawns one projectile per entry of
 * FanOffsets, and SkillEnd closes the use. An optional prop is hidden at the throw and shown again
 * at the end or on leaving combat.
 */
#include "combat/skills/MultipleProjectileSkill.h"

#include "combat/Projectile.h"
#include "combat/ProjectileManager.h"
#include "combat/Weapon.h"
#include "combat/WeaponStateController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "heroes/CharacterAnimatorController.h"

// Offsets are 0.2 apart and centred on zero: a count of 4 gives -0.3, -0.1, 0.1, 0.3, a count of 1
// gives 0, and zero or less gives an empty list.
std::vector<float> MultipleProjectileSkill::FanOffsets(int count) {
    std::vector<float> offsets;
    for (int i = 0; i < count; ++i)
        offsets.push_back(0.2f * static_cast<float>(i) - 0.1f * static_cast<float>(count - 1));
    return offsets;
}

void MultipleProjectileSkill::OnEnable() { SetWeapon(weapon.Get()); }

void MultipleProjectileSkill::OnDisable() { UnbindEvents(); }

void MultipleProjectileSkill::SetWeapon(Weapon* newWeapon) {
    weapon.Reset(newWeapon);
    if (!IsEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    BindEvents(newWeapon, [this](int hash) { OnSkillUsed(hash); }, [this](int hash) { SkillEnd(hash); },
               [this] { ExitCombat(); });
}

void MultipleProjectileSkill::ShowVisual(bool shown) {
    if (!doHideWhenNotUsed) return;
    if (engine::GameObject* visual = visualToShow.Get()) visual->SetActive(shown);
}

void MultipleProjectileSkill::SkillAnimStarted() {
    _isSkillReady = false;
    _skillWaiting = false;
    BeginUse();
    if (CharacterAnimatorController* animator = Animator(weapon.Get())) animator->StartFightAnim(TriggerHash());
}

void MultipleProjectileSkill::OnSkillUsed(int hash) {
    if (hash != TriggerHash()) return;
    Weapon* user = weapon.Get();
    WeaponStateController* state = user != nullptr ? user->WeaponStateController() : nullptr;
    // An event that arrives after the weapon has left its skill state fires nothing and leaves the
    // prop visible.
    if (state == nullptr || !state->IsUsingSkill()) return;
    ShowVisual(false);
    ProjectileManager* manager = ProjectileManager::Instance();
    if (manager == nullptr) return;
    const engine::Transform& hero = GetTransform();
    const engine::Transform* point = projectileSpawnPoint.Get();
    // Without a spawn point the shots start one unit above the hero's position.
    const engine::Vector3 position = point != nullptr ? point->Position() : hero.Position() + engine::Vector3::Up();
    PlayUseEffects(position);
    for (float offset : FanOffsets(projectileCount)) {
        // Not normalised: the fan's spread is the sideways offset against a forward of length 1.
        engine::Vector3 direction = hero.Forward() + hero.Right() * offset;
        Projectile* projectile = manager->Spawn(skillProjectileType, position, engine::Quaternion::LookRotation(direction));
        // One failed spawn ends the whole fan; projectiles already launched keep flying.
        if (projectile == nullptr) return;
        projectile->Shoot(ProjectileData(CurrentValue(), projectileSpeed, projectileTravelDistance, targetLayers,
                                         targetLayers, &GetGameObject()));
        // Raised after Shoot, so listeners receive a projectile that already has its data.
        projectileFire.Raise(projectile);
    }
}

void MultipleProjectileSkill::SkillEnd(int hash) {
    if (hash != TriggerHash()) return;
    ShowVisual(true);
    EndUse(weapon.Get());
}

// The end event may not come once combat is left, so the prop is shown again here.
void MultipleProjectileSkill::ExitCombat() { ShowVisual(true); }

/*
 * Gives weapons their links to the hero and their switching in and out. OnCreate finds the owner,
 * from which damage, animator and death events are then reached. Switching runs through one scale
 * tween, whose completion deactivates a weapon that was switched out. Handlers are subscribed with
 * this weapon as owner, so leaving the events needs no stored tokens.
 */
#include "combat/Weapon.h"

#include "combat/WeaponStateController.h"
#include "combat/WeaponTargetChecker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/StatsController.h"
#include "heroes/Character.h"
#include "heroes/CharacterAnimatorController.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterStatsController.h"

void Weapon::OnCreate() {
    _user.Reset(GetComponentInParent<Character>(true));
    _targetChecker.Reset(GetComponent<WeaponTargetChecker>());
    _weaponStateController.Reset(GetComponent<::WeaponStateController>());
}

CharacterAnimatorController* Weapon::AnimatorController() {
    // A failed lookup is not remembered: the search runs again on the next call until an animator
    // is found.
    if (_animatorController.Get() == nullptr)
        if (Character* user = _user.Get()) _animatorController.Reset(user->GetComponentInChildren<CharacterAnimatorController>(true));
    return _animatorController.Get();
}

float Weapon::GetCalculatedWeaponDamage() const {
    if (!useDamageStat) return weaponDamage;
    Character* user = _user.Get();
    CharacterStatsController* stats = user != nullptr ? user->StatsController() : nullptr;
    const Kelvo::StatsController::Stat* damage =
        stats != nullptr ? stats->GetStatByType(Kelvo::StatsController::StatType::Damage) : nullptr;
    // A missing hero, stats controller or Damage stat means 0 damage; weaponDamage is no fallback
    // here.
    return damage != nullptr ? damage->Value() : 0.0f;
}

void Weapon::ToggleWeapon(bool flag, bool immediately) {
    engine::GameObject& object = GetGameObject();
    // An immediate request passes even when the state already matches, so it can cut a running
    // scale animation short.
    if (flag == isOn && !immediately) {
        if (isOn && !object.ActiveSelf()) engine::Log::Info("error");
        return;
    }
    isOn = flag;
    // A switch-out tween left running would finish by deactivating a weapon that has since been
    // switched in again.
    if (_scaleTween.IsActive()) _scaleTween.Kill(false);
    engine::Transform& transform = GetTransform();
    engine::Handle<Weapon> self(this);
    if (flag) {
        // The object is activated before it is scaled up, so the growth is visible.
        object.SetActive(true);
        if (immediately) {
            transform.SetLocalScale(engine::Vector3::One());
            return;
        }
        _scaleTween = engine::Tweens::Scale(transform, engine::Vector3::One(), ToggleOnDuration).OnComplete([self] {
            if (Weapon* weapon = self.Get()) weapon->OnCompletedToggleOn();
        });
        return;
    }
    if (immediately) {
        transform.SetLocalScale(engine::Vector3::Zero());
        object.SetActive(false);
        // Immediate switches return without calling the OnCompleted hooks, so overrides must not
        // count on them for each change.
        return;
    }
    _scaleTween = engine::Tweens::Scale(transform, engine::Vector3::Zero(), ToggleOffDuration).OnComplete([self] {
        if (Weapon* weapon = self.Get()) weapon->OnCompletedToggleOff();
    });
}

void Weapon::OnCompletedToggleOff() { GetGameObject().SetActive(false); }

void Weapon::SubscribeUserEvents(std::function<void()> onAttackStarted, std::function<void()> onAttackCompleted,
                                 std::function<void()> onUserDeath) {
    if (CharacterAnimatorController* animator = AnimatorController()) {
        if (onAttackStarted) animator->AttackStarted.Subscribe(*this, std::move(onAttackStarted));
        if (onAttackCompleted) animator->AttackCompleted.Subscribe(*this, std::move(onAttackCompleted));
    }
    // The animator is hooked at once, but the hero's health may not exist yet, so the death
    // handler waits in a routine.
    if (onUserDeath) StartRoutine(SubscribeDeathWhenReady(std::move(onUserDeath)));
}

void Weapon::UnsubscribeUserEvents() {
    if (CharacterAnimatorController* animator = AnimatorController()) {
        animator->AttackStarted.UnsubscribeOwner(this);
        animator->AttackCompleted.UnsubscribeOwner(this);
    }
    if (Character* user = User())
        if (CharacterDamageable* health = user->Damageable()) health->OnDeath.UnsubscribeOwner(this);
}

engine::Routine Weapon::SubscribeDeathWhenReady(std::function<void()> onUserDeath) {
    // The routine belongs to this weapon and stops with it, so `this` outlives every resumption.
    co_await engine::WaitUntil([this] { return User() != nullptr && User()->Damageable() != nullptr; });
    CharacterDamageable& health = *User()->Damageable();
    // Clearing first leaves one death handler for this weapon, even if an earlier subscription is
    // still in place; otherwise a single death would be handled twice.
    health.OnDeath.UnsubscribeOwner(this);
    health.OnDeath.Subscribe(*this, std::move(onUserDeath));
}

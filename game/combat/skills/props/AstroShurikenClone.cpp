/*
 * Runs an illusion of a hero that fights near him and then vanishes. Initialize prepares the
 * object, ActivateCloneNinja switches its parts on and sets its damage, and Update steers it.
 * GetLost starts the vanishing, OnSkillUsed plays the puff and Vanished puts the looks back and
 * switches the object off, ready for another activation; GetLostImmediately jumps to that last
 * step. The shared _vanishing flag stops Update and is what lets OnSkillUsed and Vanished act.
 */
#include "combat/skills/props/AstroShurikenClone.h"

#include <cmath>

#include "combat/RangeWeapon.h"
#include "combat/WeaponController.h"
#include "combat/skills/CharacterSkill.h"
#include "combat/skills/SkillsController.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "heroes/Character.h"
#include "heroes/CharacterAnimatorController.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterInteractable.h"
#include "heroes/CharacterInteractionController.h"
#include "heroes/CharacterNavigationController.h"
#include "heroes/CharacterStatsController.h"
#include "heroes/CharactersInteractionManager.h"
#include "heroes/CharactersManager.h"

int AstroShurikenClone::VanishHash() { return engine::Animator::StringToHash("Skill2"); }

void AstroShurikenClone::OnCreate() {
    _character.Reset(GetComponent<Character>());
    _agent.Reset(GetComponent<engine::NavMeshAgent>());
    // A controller assigned beforehand is kept; otherwise the search covers inactive children too.
    if (!characterAnimatorController) characterAnimatorController.Reset(GetComponentInChildren<CharacterAnimatorController>(true));
}

void AstroShurikenClone::OnEnable() {
    if (CharacterAnimatorController* animator = characterAnimatorController.Get()) {
        // Unsubscribing first leaves a single handler however often the object is switched on.
        animator->SkillUsed.UnsubscribeOwner(this);
        // The event's number is ignored: OnSkillUsed decides by _vanishing alone whether it
        // matters.
        animator->SkillUsed.Subscribe(*this, [this](int) { OnSkillUsed(); });
    }
}

void AstroShurikenClone::OnDisable() {
    if (CharacterAnimatorController* animator = characterAnimatorController.Get()) animator->SkillUsed.UnsubscribeOwner(this);
}

void AstroShurikenClone::Initialize() {
    Character* self = _character.Get();
    if (self == nullptr) return;
    // A clone with skills would make clones of its own (and cast the hero's other skill): they stay off.
    std::vector<CharacterSkill*> skills = GetGameObject().GetComponents<CharacterSkill>();
    if (!skills.empty() || GetComponent<SkillsController>() != nullptr)
        engine::Log::Error("AstroShurikenClone: the clone template " + GetGameObject().Name() +
                           " carries skills; they are switched off");
    for (CharacterSkill* skill : skills) skill->SetEnabled(false);
    if (auto* controller = GetComponent<SkillsController>()) controller->SetEnabled(false);
    // Cleared before the character's own Initialize, so that call finds no skills controller
    // through this handle.
    self->skillsController.Reset();
    self->Initialize();
    // An illusion: enemy shots that reach it do nothing (it is no party hero to die and respawn).
    if (CharacterDamageable* health = self->Damageable()) health->preventDamageFlag = true;
}

void AstroShurikenClone::ActivateCloneNinja(Character* rootNinja, float calculatedDamage) {
    _rootNinja.Reset(rootNinja);
    // Lets Update steer again; a delayed call left from an interrupted vanishing does nothing
    // while the flag is down.
    _vanishing = false;
    Character* self = _character.Get();
    if (self == nullptr) return;
    if (auto* weapons = GetComponent<WeaponController>()) weapons->ToggleWeaponCheck(true);
    SetCharacterComponentsStatus(*self, true);
    // Looked up once and kept. A default weapon that is not a RangeWeapon leaves this null, and
    // the damage below is then not set.
    if (!weapon) {
        auto* weapons = GetComponent<WeaponController>();
        weapon.Reset(weapons != nullptr ? dynamic_cast<RangeWeapon*>(weapons->GetDefaultWeapon()) : nullptr);
    }
    if (RangeWeapon* gun = weapon.Get()) {
        // The damage arrives already calculated, so the clone's own damage stat must not be added
        // to it.
        gun->useDamageStat = false;
        gun->weaponDamage = calculatedDamage;
    }
}

// One switch for both directions: ActivateCloneNinja turns the fighting and walking parts on,
// Vanished turns them off. The animator and the damageable are not touched.
void AstroShurikenClone::SetCharacterComponentsStatus(Character& character, bool flag) {
    if (engine::GameObject* holder = character.weaponsHolder.Get()) holder->SetActive(flag);
    if (auto* weapons = character.GetComponent<WeaponController>()) weapons->SetEnabled(flag);
    if (CharacterInteractionController* interaction = character.InteractionController()) interaction->SetEnabled(flag);
    if (CharacterStatsController* stats = character.StatsController()) stats->SetEnabled(flag);
    if (engine::Component* levels = character.levelController.Get()) levels->SetEnabled(flag);
    if (CharacterNavigationController* navigation = character.NavigationController()) {
        navigation->SetEnabled(flag);
        navigation->ToggleNavMesh(flag);
    }
}

void AstroShurikenClone::Update() {
    Character* hero = _rootNinja.Get();
    Character* self = _character.Get();
    engine::NavMeshAgent* agent = _agent.Get();
    // Without a hero, during the vanishing or with the agent off, the clone is not steered at all.
    if (hero == nullptr || self == nullptr || _vanishing || agent == nullptr || !agent->IsEnabled()) return;
    CharacterNavigationController* navigation = self->NavigationController();
    CharacterInteractionController* interaction = self->InteractionController();
    if (navigation == nullptr || interaction == nullptr) return;
    const engine::Vector3 me = GetTransform().Position();
    const engine::Vector3 leader = hero->GetTransform().Position();
    const float distance = (leader - me).Magnitude();
    CharacterInteractable* target = nullptr;
    // Beyond this distance no target is even looked for, so the clone drops its fight and walks
    // back to the hero.
    if (distance <= maxDistanceToNinjaThreshold) {
        CharactersManager* roster = CharactersManager::Instance();
        CharactersInteractionManager* targeting = roster != nullptr ? roster->interactionManager.Get() : nullptr;
        if (targeting != nullptr) target = targeting->GetInteractable(*self);
        if (target != nullptr && !target->IsEnemy()) target = nullptr;  // clones fight; they do not mine
    }
    if (target == nullptr) {
        if (interaction->CurrentInteractable() != nullptr) interaction->ClearTarget();
        engine::Vector3 flat{leader.x - me.x, 0.0f, leader.z - me.z};
        const float flatDistance = flat.Magnitude();
        // Stops short of the hero: 5 m away with a minimum of 2 m, the destination lies 3 m along
        // the way. With a minimum of zero or more, the test also keeps a zero distance out of the
        // division.
        if (flatDistance > minDistanceToNinjaThreshold)
            navigation->SetTargetPosition(me + flat / flatDistance * (flatDistance - minDistanceToNinjaThreshold));
        return;
    }
    // SetTarget is called only when the target changes, not on every update.
    if (interaction->CurrentInteractable() != target) interaction->SetTarget(target);
    // Its own position as the destination keeps the clone standing while it fights.
    navigation->SetTargetPosition(me);
    engine::Vector3 toTarget = target->GetTransform().Position() - me;
    toTarget.y = 0.0f;
    // The height is dropped so the clone turns without tilting; a target almost straight above or
    // below gives no direction, and the old facing stays.
    if (toTarget.Magnitude() > 1e-3f) GetTransform().SetRotation(engine::Quaternion::LookRotation(toTarget.Normalized(), engine::Vector3::Up()));
}

void AstroShurikenClone::GetLost() {
    Character* self = _character.Get();
    // Raised first: OnSkillUsed, called directly in the last branch below, does nothing without
    // it.
    _vanishing = true;
    if (self != nullptr) {
        if (CharacterInteractionController* interaction = self->InteractionController()) interaction->ClearTarget();
        if (CharacterNavigationController* navigation = self->NavigationController()) {
            navigation->ToggleNavMesh(false);
            navigation->SetEnabled(false);
        }
    }
    CharacterAnimatorController* animator = characterAnimatorController.Get();
    engine::Animator* model = animator != nullptr ? animator->GetAnimator() : nullptr;
    // An animator that is off or inactive would play no vanish animation, so that case goes
    // straight to the puff.
    if (model != nullptr && model->IsEnabled() && model->GetGameObject().ActiveInHierarchy()) {
        model->SetTrigger(VanishHash());
        // The vanish animation raises its effect event; a clone whose animation never does still vanishes.
        engine::Handle<AstroShurikenClone> selfHandle(this);
        // The call is tied to this clone, so the Kill in OnSkillUsed or GetLostImmediately cancels
        // it; the handle covers a clone destroyed in the meantime.
        engine::Tweens::DelayedCall(1.5f, [selfHandle] {
            if (AstroShurikenClone* clone = selfHandle.Get(); clone != nullptr && clone->_vanishing &&
                                                               clone->GetGameObject().ActiveSelf())
                clone->OnSkillUsed();
        }).SetTarget(this);
    } else {
        OnSkillUsed();
    }
}

void AstroShurikenClone::OnSkillUsed() {
    // The animator's skill events also arrive outside the vanishing and must not hide a fighting
    // clone.
    if (!_vanishing) return;
    if (engine::ParticleSystem* puff = lostParticleSystem.Get()) {
        puff->GetGameObject().SetActive(true);
        puff->Play(true);
    }
    if (engine::GameObject* body = cloneNinjaVisual.Get()) body->SetActive(false);
    if (engine::GameObject* gun = cloneNinjaWeaponVisual.Get()) gun->SetActive(false);
    // With no puff the wait is zero, but the end still goes through the delayed call.
    const float wait = lostParticleSystem ? lostParticleSystem->Duration() : 0.0f;
    // Removes the 1.5 s fallback and also a pending Vanished call, so a second effect event
    // restarts the wait instead of ending the clone twice.
    engine::Tweens::Kill(static_cast<const engine::Object*>(this));
    engine::Handle<AstroShurikenClone> selfHandle(this);
    engine::Tweens::DelayedCall(wait, [selfHandle] {
        if (AstroShurikenClone* clone = selfHandle.Get()) clone->Vanished();
    }).SetTarget(this);
}

void AstroShurikenClone::GetLostImmediately() {
    engine::Tweens::Kill(static_cast<const engine::Object*>(this));
    // Vanished returns at once without the flag, so it is raised even if GetLost was never called.
    // The pending calls are killed before that, so none is left to reach a later activation.
    _vanishing = true;
    Vanished();
}

void AstroShurikenClone::Vanished() {
    if (!_vanishing) return;
    if (Character* self = _character.Get()) SetCharacterComponentsStatus(*self, false);
    // OnSkillUsed hid these; they are shown again now so that the next activation starts with a
    // visible clone.
    if (engine::GameObject* body = cloneNinjaVisual.Get()) body->SetActive(true);
    if (engine::GameObject* gun = cloneNinjaWeaponVisual.Get()) gun->SetActive(true);
    _rootNinja.Reset();
    _vanishing = false;
    // Comes last, once the state is reset; switching the object off also leads to OnDisable, which
    // drops the animator subscription until the next OnEnable.
    GetGameObject().SetActive(false);
}

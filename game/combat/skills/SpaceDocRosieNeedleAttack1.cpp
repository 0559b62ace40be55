/*
 * Picks the hurt party member with the lowest health and fires a needle at it. PrepareToQueue
 * chooses the ally and refuses the use when there is none; the animation start halts the hero's
 * gun and navigation and turns her towards the ally, and the use fires at the ally's position.
 * Both ways out, a normal end and leaving combat, go through ResumeHero, which switches gun and
 * navigation on again.
 */
#include "combat/skills/SpaceDocRosieNeedleAttack1.h"

#include <cmath>

#include "combat/ProjectileWeapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "heroes/Character.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterNavigationController.h"
#include "heroes/CharactersManager.h"

void SpaceDocRosieNeedleAttack1::Upgrade() {
    ProjectileSkill::Upgrade();
    ticker.frequency = upgradedFrequency;
}

// Compares absolute health, not the share of the maximum: of two hurt heroes at 80 of 400 and 60
// of 100, the second is chosen. On equal health the earlier party member wins, as the comparison
// is strict.
Character* SpaceDocRosieNeedleAttack1::LowestHealthCharacter() const {
    CharactersManager* roster = CharactersManager::Instance();
    if (roster == nullptr) return nullptr;
    const Character* self = Hero();
    Character* lowest = nullptr;
    float lowestHealth = 1e8f;
    for (const auto& handle : roster->CharactersInParty()) {
        Character* hero = handle.Get();
        // Her own type is left out as well as this very hero, so another hero of that type is
        // skipped too.
        if (hero == nullptr || hero == self || hero->CharacterType == ECharacterType::SpaceDocRosie) continue;
        // A dead hero cannot be healed (the needle does not resurrect): choosing one would waste every use.
        if (hero->State() == CharacterState::Dead) continue;
        CharacterDamageable* health = hero->Damageable();
        if (health == nullptr || health->CurrentHealth() <= 0.0f) continue;
        // A hero within UnhurtMargin of full health counts as unhurt; if that holds for the whole
        // party, the result is null and no use is queued.
        if (std::fabs(health->MaxHealth() - health->CurrentHealth()) <= UnhurtMargin) continue;
        if (health->CurrentHealth() < lowestHealth) {
            lowestHealth = health->CurrentHealth();
            lowest = hero;
        }
    }
    return lowest;
}

bool SpaceDocRosieNeedleAttack1::PrepareToQueue() {
    CharactersManager* roster = CharactersManager::Instance();
    Character* ally = roster != nullptr && roster->CharactersInParty().size() > 1 ? LowestHealthCharacter() : nullptr;
    // Stored even when null, which clears the ally of an earlier use.
    _currentLowestHealthCharacter.Reset(ally);
    return ally != nullptr;
}

void SpaceDocRosieNeedleAttack1::SkillAnimStart() {
    ProjectileSkill::SkillAnimStart();
    auto* gun = dynamic_cast<ProjectileWeapon*>(weapon.Get());
    if (gun != nullptr) gun->DoUpdate(false);
    Character* hero = Hero();
    CharacterNavigationController* navigation = hero != nullptr ? hero->NavigationController() : nullptr;
    if (navigation != nullptr) navigation->DoUpdate(false);
    engine::Handle<SpaceDocRosieNeedleAttack1> self(this);
    _showNeedle.Kill();
    _showNeedle = engine::Tweens::DelayedCall(0.1f, [self] {
        if (SpaceDocRosieNeedleAttack1* skill = self.Get())
            if (engine::GameObject* needle = skill->visualToShow.Get()) needle->SetActive(true);
    });
    engine::Handle<ProjectileWeapon> gunHandle(gun);
    engine::Handle<CharacterNavigationController> navigationHandle(navigation);
    engine::Tweens::DelayedCall(0.3f, [gunHandle, navigationHandle] {
        ProjectileWeapon* weaponNow = gunHandle.Get();
        if (weaponNow != nullptr && !weaponNow->IsUpdating())
            if (CharacterNavigationController* nav = navigationHandle.Get()) nav->DoUpdate(false);
    });
    if (Character* ally = _currentLowestHealthCharacter.Get()) {
        engine::Vector3 at = ally->GetTransform().Position();
        // Taking her own height keeps the look direction level, so she does not tilt towards an
        // ally on higher or lower ground.
        at.y = GetTransform().Position().y;
        engine::Tweens::LookAt(GetTransform(), at, 0.15f);
    }
}

void SpaceDocRosieNeedleAttack1::OnSkillUse() {
    if (engine::GameObject* needle = visualToShow.Get()) needle->SetActive(false);
    // The ally was chosen when the use was queued; it may have died or left since.
    Character* ally = _currentLowestHealthCharacter.Get();
    if (ally == nullptr || ally->State() == CharacterState::Dead) ally = LowestHealthCharacter();
    if (ally == nullptr) return;
    FireStandard(SpawnPosition(), FacingHeroForward(), ally->GetTransform().Position());
}

// Runs from SkillEnd and from ExitCombat; if both happen, the second call only sets the same
// states again.
void SpaceDocRosieNeedleAttack1::ResumeHero() {
    if (engine::GameObject* needle = visualToShow.Get()) needle->SetActive(false);
    if (auto* gun = dynamic_cast<ProjectileWeapon*>(weapon.Get())) gun->DoUpdate(true);
    if (Character* hero = Hero())
        if (CharacterNavigationController* navigation = hero->NavigationController()) navigation->DoUpdate(true);
}

void SpaceDocRosieNeedleAttack1::SkillEnd() {
    ProjectileSkill::SkillEnd();
    ResumeHero();
}

void SpaceDocRosieNeedleAttack1::ExitCombat() {
    ProjectileSkill::ExitCombat();
    // A show still pending could otherwise turn the needle on after ResumeHero has hidden it.
    _showNeedle.Kill();
    ResumeHero();
}

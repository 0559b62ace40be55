#include "combat/skills/ZezoRazaEpicDash2.h"

#include "combat/Projectile.h"
#include "combat/ProjectileManager.h"
#include "combat/WeaponController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "heroes/Character.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterInteractionController.h"
#include "heroes/CharacterNavigationController.h"
#include "heroes/CharactersManager.h"

void ZezoRazaEpicDash2::SwitchHero(bool on) {
    Character* hero = Hero();
    if (hero == nullptr) return;
    if (CharacterInteractionController* interaction = hero->InteractionController()) interaction->SetEnabled(on);
    if (CharacterNavigationController* navigation = hero->NavigationController()) navigation->DoUpdate(on);
    if (auto* weapons = GetComponent<WeaponController>()) weapons->SetEnabled(on);
    if (CharacterDamageable* health = hero->Damageable()) health->SetEnabled(on);
    // Hides the hero with everything under it (the skill's own object included).
    hero->GetGameObject().SetActive(on);
}

void ZezoRazaEpicDash2::OnSkillUse() {
    if (_dashing) return;
    engine::Vector3 target;
    if (!TargetPosition(target)) return;
    Character* hero = Hero();
    if (hero == nullptr) return;
    ProjectileManager* manager = ProjectileManager::Instance();
    Projectile* dash = manager != nullptr ? manager->Spawn(skillProjectileType, GetTransform().Position(),
                                                           engine::Quaternion::Identity())
                                          : nullptr;
    if (dash == nullptr) return;
    dash->Shoot(StandardData());
    dash->SetProjectileTarget(target, dashHeight, dashDuration, dashEase);
    if (skillLevel >= 2) dash->OverrideProjectileRadius(upgradeCollideRadius);
    _landingPoint = target;
    _dashing = true;
    // A party of one keeps its hero in the list: the party is never empty.
    CharactersManager* roster = CharactersManager::Instance();
    _steppedOut = roster != nullptr && roster->StepOutOfParty(*hero);
    // The hero comes back when the dash lands, on the same game clock as the dash's flight, so a near-zero time
    // scale cannot show it long before the landing. The call is not the hero's own: its object is off meanwhile.
    engine::Handle<ZezoRazaEpicDash2> self(this);
    engine::Tweens::DelayedCall(dashDuration, [self] {
        if (ZezoRazaEpicDash2* skill = self.Get()) skill->Land();
    }, false);
    SwitchHero(false);
}

void ZezoRazaEpicDash2::Land() {
    if (!_dashing) return;
    _dashing = false;
    Character* hero = Hero();
    if (hero == nullptr) return;
    SwitchHero(true);
    if (CharacterInteractionController* interaction = hero->InteractionController()) interaction->ClearTarget();
    if (CharacterNavigationController* navigation = hero->NavigationController()) navigation->Warp(_landingPoint);
    if (_steppedOut) {
        _steppedOut = false;
        CharactersManager* roster = CharactersManager::Instance();
        // A unit that no longer belongs is removed by the roster: nothing more to do with it.
        if (roster == nullptr || !roster->StepBackIntoParty(*hero)) return;
    }
    // Reactivating the hero showed every weapon.
    if (auto* weapons = GetComponent<WeaponController>()) weapons->DeactivateAllWeapons();
    SkillEnd();
}

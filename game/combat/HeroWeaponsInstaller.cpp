/*
 * Arms the heroes of one roster: those in the party when it is attached, and later ones through
 * CharacterAddedToParty. Both ways end in Arm, which passes over heroes who already have a
 * WeaponController, so a repeated call builds nothing twice.
 */
#include "combat/HeroWeaponsInstaller.h"

#include "combat/HeroWeaponsBuilder.h"
#include "combat/WeaponController.h"
#include "engine/log/Log.h"
#include "heroes/Character.h"
#include "heroes/CharactersInteractionManager.h"
#include "heroes/CharactersManager.h"
#include "heroes/HeroTypeNames.h"

void HeroWeaponsInstaller::Attach(CharactersManager& roster) {
    // Unsubscribing first means one roster is followed at a time, and attaching the same roster
    // again does not leave two subscriptions.
    if (CharactersManager* previous = _roster.Get()) previous->CharacterAddedToParty.UnsubscribeOwner(this);
    _roster.Reset(&roster);
    roster.CharacterAddedToParty.Subscribe(*this, [this](ECharacterType type) { Arm(type); });
    for (const auto& handle : roster.CharactersInParty())
        if (Character* hero = handle.Get()) Arm(hero->CharacterType);
}

void HeroWeaponsInstaller::Arm(ECharacterType type) {
    CharactersManager* roster = _roster.Get();
    // The event carries only a type, so the hero is looked up in the party; without a match there
    // is nobody to arm.
    Character* hero = roster != nullptr ? roster->FindPartyHero(type) : nullptr;
    if (hero == nullptr || hero->GetComponent<WeaponController>() != nullptr) return;
    const HeroWeaponsSettings* settings = content.Find(type);
    if (settings == nullptr) {
        engine::Log::Error("HeroWeaponsInstaller: weapons.json has no weapons for " + std::string(HeroTypeNames::Name(type)));
        return;
    }
    WeaponController* weapons = HeroWeaponsBuilder::Build(*hero, *settings);
    // A hero joining while the party fights on its own takes part at once.
    if (weapons != nullptr)
        if (CharactersInteractionManager* interaction = roster->interactionManager.Get(); interaction != nullptr && interaction->IsChecking())
            weapons->ToggleWeaponCheck(true);
}

void HeroWeaponsInstaller::OnDestroy() {
    // The roster may be gone already; its handle is then empty and nothing is left to unsubscribe
    // from.
    if (CharactersManager* roster = _roster.Get()) roster->CharacterAddedToParty.UnsubscribeOwner(this);
}

/*
 * Equips heroes with skills as they enter the party. Attach subscribes to the roster and runs
 * Equip for present members; Equip builds the skills, makes sure there is a level controller and
 * applies the level rewards, in that order, because the rewards act on the skills.
 */
#include "combat/skills/HeroSkillsInstaller.h"

#include <string>

#include "combat/skills/HeroSkillsBuilder.h"
#include "combat/skills/SkillsController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "heroes/Character.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterLevelController.h"
#include "heroes/CharactersManager.h"
#include "heroes/HeroTypeNames.h"

void HeroSkillsInstaller::Attach(CharactersManager& roster) {
    // Attaching again first drops the old subscription, so only one roster is followed.
    if (CharactersManager* previous = _roster.Get()) previous->CharacterAddedToParty.UnsubscribeOwner(this);
    _roster.Reset(&roster);
    roster.CharacterAddedToParty.Subscribe(*this, [this](ECharacterType type) { Equip(type); });
    for (const auto& handle : roster.CharactersInParty())
        if (Character* hero = handle.Get()) Equip(hero->CharacterType);
}

void HeroSkillsInstaller::Equip(ECharacterType type) {
    CharactersManager* roster = _roster.Get();
    Character* hero = roster != nullptr ? roster->FindPartyHero(type) : nullptr;
    // This makes repeated calls for one hero harmless.
    if (hero == nullptr || hero->GetComponent<SkillsController>() != nullptr) return;
    const HeroSkillsSettings* settings = content.Find(type);
    if (settings == nullptr) {
        engine::Log::Error("HeroSkillsInstaller: skills.json has no skills for " + std::string(HeroTypeNames::Name(type)));
        return;
    }
    HeroSkillsBuilder::Build(*hero, *settings, weapons.Find(type));
    // The unit applied its level rewards when it was initialised, before it had skills: it gets its level
    // controller now, with the skills in place, and applies them.
    auto* levels = dynamic_cast<CharacterLevelController*>(hero->levelController.Get());
    // A controller is added only when the handle is empty; one of another class is left in place.
    if (levels == nullptr && hero->levelController.Get() == nullptr) {
        levels = &hero->GetGameObject().AddComponent<CharacterLevelController>();
        levels->character.Reset(hero);
        hero->levelController.Reset(levels);
    }
    CharacterDamageable* health = hero->Damageable();
    // Read before the rewards can raise the maximum: a hero at 100 of 100 whose maximum becomes
    // 120 is reset to 120, while one at 60 gets no reset.
    const bool wasFull = health != nullptr && health->CurrentHealth() >= health->MaxHealth();
    if (ICharacterLevelRewards* rewards = hero->LevelRewards()) rewards->ManageLevelRewardUpgrades();
    // A hero that joined at full health stays at full health of its levelled stats.
    if (wasFull && health != nullptr) health->ResetHealth();
}

void HeroSkillsInstaller::OnDestroy() {
    if (CharactersManager* roster = _roster.Get()) roster->CharacterAddedToParty.UnsubscribeOwner(this);
}

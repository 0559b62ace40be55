#pragma once
// Gives every hero that joins the party its two skills from the skills content and its level controller, then
// applies the hero's level rewards (which unlock and upgrade the skills). It follows the weapons installer:
// skills use the hero's weapons.
#include "combat/WeaponsContent.h"
#include "combat/skills/SkillContent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "heroes/ECharacterType.h"

class CharactersManager;

class HeroSkillsInstaller : public engine::Component {
public:
    SkillContent content;
    /// The heroes' weapons (the clones a skill makes carry their hero's weapons).
    WeaponsContent weapons;

    /// Follows the roster's party from now on and equips the heroes already in it. Attach after the weapons
    /// installer, so that a joining hero is armed first.
    void Attach(CharactersManager& roster);
    /// Equips the party hero of that type (nothing when it has its skills or is not in the party).
    void Equip(ECharacterType type);

protected:
    void OnDestroy() override;

private:
    engine::Handle<CharactersManager> _roster;
};

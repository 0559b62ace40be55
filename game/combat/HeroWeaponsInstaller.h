#pragma once
// Arms every hero that joins the party with its weapons from the weapons content. (The hero unit templates do
// not know the combat work's weapons, so they are added to each unit as it joins.)
#include "combat/WeaponsContent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "heroes/ECharacterType.h"

class CharactersManager;

class HeroWeaponsInstaller : public engine::Component {
public:
    WeaponsContent content;

    /// Follows the roster's party from now on and arms the heroes already in it.
    void Attach(CharactersManager& roster);
    /// Arms the party hero of that type (nothing when it is armed already or not in the party).
    void Arm(ECharacterType type);

protected:
    void OnDestroy() override;

private:
    engine::Handle<CharactersManager> _roster;
};

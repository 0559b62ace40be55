#pragma once
// The party as enemies see it, answered from the hero roster: its heroes in party order, their living state,
// the hero behind an inflictor and the party mid point.
#include "combat/IEnemyParty.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CharactersManager;

class RosterEnemyParty : public engine::Component, public IEnemyParty {
public:
    engine::Handle<CharactersManager> roster;

    int PartyHeroCount() const override;
    engine::Component* PartyHero(int index) const override;
    bool IsHeroAlive(const engine::Component& hero) const override;
    engine::Component* HeroOf(const engine::GameObject* inflictor) const override;
    engine::Vector3 PartyMidPoint() const override;
    /// Party heroes that are not dead.
    int HeroesAlive() const;
};

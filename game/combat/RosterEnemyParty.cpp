/*
 * Answers enemies' questions about the squad by reading the hero roster at the moment of the call,
 * with no state of its own besides the roster handle. The index and count methods share one party
 * list, so an index stays valid only as long as that list is unchanged. Without a roster the party
 * counts as empty.
 */
#include "combat/RosterEnemyParty.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "heroes/Character.h"
#include "heroes/CharactersManager.h"

int RosterEnemyParty::PartyHeroCount() const {
    CharactersManager* manager = roster.Get();
    return manager != nullptr ? static_cast<int>(manager->CharactersInParty().size()) : 0;
}

engine::Component* RosterEnemyParty::PartyHero(int index) const {
    CharactersManager* manager = roster.Get();
    // The handle in a valid slot can still be empty, so callers check the result for null even
    // with an index in range.
    if (manager == nullptr || index < 0 || index >= PartyHeroCount()) return nullptr;
    return manager->CharactersInParty()[static_cast<size_t>(index)].Get();
}

bool RosterEnemyParty::IsHeroAlive(const engine::Component& hero) const {
    // Asked by every idle unit near the squad each frame: an exact type is checked without a cast's search.
    const Character* character = typeid(hero) == typeid(Character) ? static_cast<const Character*>(&hero)
                                                                    : dynamic_cast<const Character*>(&hero);
    return character != nullptr && character->State() != CharacterState::Dead;
}

// Looks on the inflictor's own object only, so one without a Character on it yields null.
engine::Component* RosterEnemyParty::HeroOf(const engine::GameObject* inflictor) const {
    return inflictor != nullptr ? inflictor->GetComponent<Character>() : nullptr;
}

engine::Vector3 RosterEnemyParty::PartyMidPoint() const {
    CharactersManager* manager = roster.Get();
    return manager != nullptr ? manager->CharactersMidPoint() : engine::Vector3::Zero();
}

int RosterEnemyParty::HeroesAlive() const {
    int alive = 0;
    for (int i = 0; i < PartyHeroCount(); ++i)
        if (engine::Component* hero = PartyHero(i); hero != nullptr && IsHeroAlive(*hero)) ++alive;
    return alive;
}

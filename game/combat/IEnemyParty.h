#pragma once
// What enemies need from the squad they fight: its heroes in party order (each a unit with a position, a
// living state and a health component on its object), the party mid point, and which hero stands behind an
// inflictor. The roster answers it in the game; tests answer with their own.
#include "engine/math/Vector3.h"

namespace engine {
class Component;
class GameObject;
}

class IEnemyParty {
public:
    virtual ~IEnemyParty() = default;

    virtual int PartyHeroCount() const = 0;
    /// The hero unit at `index` in party order (null for a place without one).
    virtual engine::Component* PartyHero(int index) const = 0;
    virtual bool IsHeroAlive(const engine::Component& hero) const = 0;
    /// The hero whose object is `inflictor`; null when there is none or it is no hero (a turret, an enemy).
    virtual engine::Component* HeroOf(const engine::GameObject* inflictor) const = 0;
    virtual engine::Vector3 PartyMidPoint() const = 0;
};

#pragma once
// Gives a hero unit its weapons and tools from its weapons content: the weapon controller on the hero and one
// object per weapon under the hero's weapons holder (state machine, sensor, animation controller, the weapon,
// its spawn points or hit box and a plain model).
#include "combat/WeaponsContent.h"

class Character;
class WeaponController;

class HeroWeaponsBuilder {
public:
    /// Builds and initialises the hero's weapons (with weapon interactions off). A hero that has a weapon
    /// controller already keeps it. Null (logged) when the hero has no weapons holder.
    static WeaponController* Build(Character& hero, const HeroWeaponsSettings& settings);
};

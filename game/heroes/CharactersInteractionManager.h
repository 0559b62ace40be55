#pragma once
// Auto-targeting: while checking (after the finger goes up outside a town) the party fights and gathers on
// its own. This holds the switch the roster drives and what stopping does; the check that finds enemies and
// resource nodes around the mid point and hands them to the heroes is the targeting work's (RunCheck).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Character;
class CharacterInteractable;
class CharactersManager;

class CharactersInteractionManager : public engine::Component {
public:
    engine::Handle<CharactersManager> charactersManager;
    /// [Units: m] search radius around the mid point, and the enemy reach of ranged heroes.
    float rangedCheckRadius = 10.0f;
    /// [Units: m] the enemy reach of melee heroes and the resource reach of all heroes.
    float meleeCheckRadius = 5.0f;

    bool IsChecking() const { return _isChecking; }
    /// Starts checking and runs one check at once.
    virtual void StartChecking();
    /// Stops; every party hero forgets its target, and with `moveToMid` the party gathers on its ring.
    virtual void StopChecking(bool moveToMid);
    /// Some party hero has an enemy target.
    bool HasAnyEnemyTarget() const;
    /// The target the check would give this hero (none until the targeting work completes the check).
    virtual CharacterInteractable* GetInteractable(Character& character);

protected:
    /// One check (the targeting work's).
    virtual void RunCheck() {}

private:
    bool _isChecking = false;
};

#pragma once
// A hero's current target (an enemy or a resource node).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "heroes/CharacterInteractable.h"

class Character;
class CharacterInteractable;

class CharacterInteractionController : public engine::Component {
public:
    /// The target, or null (also once the target is gone).
    CharacterInteractable* CurrentInteractable() const { return _currentInteractable.Get(); }
    bool HasTarget() const { return CurrentInteractable() != nullptr; }
    bool HasEnemyTarget() const { return HasTarget() && _hasEnemyTarget; }

    /// Leaves the old target's interactor set, joins the new one's and hands it to navigation.
    void SetTarget(CharacterInteractable* target);
    /// Forgets the target and the enemy flag (and leaves the target's interactor set).
    void ClearTarget();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Handle<Character> _character;
    engine::Handle<CharacterInteractable> _currentInteractable;
    bool _hasEnemyTarget = false;
};

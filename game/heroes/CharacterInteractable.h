#pragma once
// Base of everything heroes target: enemies and resource nodes. It knows which heroes target it, so that it
// can release them when it dies. The heroes are held weakly, and only a hero that still targets this object
// is released: one that was removed from the party or has moved on to another target is left alone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}
class CharacterInteractionController;

class CharacterInteractable : public engine::Component {
public:
    /// Editor flag; targeting does not read it.
    bool isDynamicTarget = false;

    /// The object's collider, taken when it is created (null when it has none).
    engine::Collider* Collider() const { return _collider.Get(); }
    /// Where a hero without a weapon for this target's layer walks to (default: this object's position).
    virtual engine::Vector3 GetInteractionDestinationPoint() const;
    /// Enemies answer true; a hero with an enemy target keeps it.
    virtual bool IsEnemy() const { return false; }

    void AddInteractor(CharacterInteractionController& interactor);
    void RemoveInteractor(const CharacterInteractionController& interactor);
    /// Every hero that still targets this object forgets its target (no target, no enemy flag); the set is
    /// emptied. Enemies and resource nodes call it when they die.
    void ClearInteractors();
    /// Heroes in the set that still exist.
    int InteractorCount() const;

protected:
    /// Takes the collider; enemies and resource nodes extend it and call it.
    void OnCreate() override;

private:
    std::vector<engine::Handle<CharacterInteractionController>> _interactingCharacters;
    engine::Handle<engine::Collider> _collider;
};

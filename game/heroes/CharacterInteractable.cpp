/*
 * Keeps the set of heroes targeting this object in step with the target each hero holds.
 * CharacterInteractionController enters and leaves the set as its target changes, while
 * ClearInteractors works from the other end and makes the heroes let go. Handles of destroyed
 * heroes may stay in the set for a while, so a null handle counts as absent throughout.
 */
#include "heroes/CharacterInteractable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "heroes/CharacterInteractionController.h"

void CharacterInteractable::OnCreate() { _collider.Reset(GetComponent<engine::Collider>()); }

engine::Vector3 CharacterInteractable::GetInteractionDestinationPoint() const { return GetTransform().Position(); }

void CharacterInteractable::AddInteractor(CharacterInteractionController& interactor) {
    // Purging on each add keeps handles of vanished heroes from piling up; the loop below then
    // prevents a second entry for the same hero.
    std::erase_if(_interactingCharacters, [](const auto& handle) { return handle.Get() == nullptr; });
    for (const auto& handle : _interactingCharacters)
        if (handle.Get() == &interactor) return;
    _interactingCharacters.emplace_back(&interactor);
}

void CharacterInteractable::RemoveInteractor(const CharacterInteractionController& interactor) {
    std::erase_if(_interactingCharacters, [&interactor](const auto& handle) {
        return handle.Get() == nullptr || handle.Get() == &interactor;
    });
}

void CharacterInteractable::ClearInteractors() {
    // Clearing a hero's target leaves this set, so the set is taken out first.
    std::vector<engine::Handle<CharacterInteractionController>> interactors;
    interactors.swap(_interactingCharacters);
    for (const auto& handle : interactors) {
        CharacterInteractionController* interactor = handle.Get();
        // Only a hero whose target this still is: one that moved on keeps its newer target.
        if (interactor != nullptr && interactor->CurrentInteractable() == this) interactor->ClearTarget();
    }
    _interactingCharacters.clear();
}

// Counts rather than returning the size, because stale handles are only purged by an add or a
// remove.
int CharacterInteractable::InteractorCount() const {
    return static_cast<int>(std::count_if(_interactingCharacters.begin(), _interactingCharacters.end(),
                                          [](const auto& handle) { return handle.Get() != nullptr; }));
}

#include "heroes/CharacterInteractable.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "heroes/CharacterInteractionController.h"

void CharacterInteractable::OnCreate() { _collider = GetComponent<engine::Collider>(); }

engine::Vector3 CharacterInteractable::GetInteractionDestinationPoint() const { return GetTransform().Position(); }

void CharacterInteractable::AddInteractor(CharacterInteractionController& interactor) {
    std::erase_if(_interactingCharacters, [](const auto& h) { return h.Get() == nullptr; });
    for (const auto& handle : _interactingCharacters)
        if (handle.Get() == &interactor) return;
    _interactingCharacters.emplace_back(&interactor);
}

void CharacterInteractable::RemoveInteractor(const CharacterInteractionController& interactor) {
    std::erase_if(_interactingCharacters,
                  [&interactor](const auto& h) { return h.Get() == nullptr || h.Get() == &interactor; });
}

void CharacterInteractable::ClearInteractors() {
    auto interactors = std::move(_interactingCharacters);
    _interactingCharacters.clear();
    for (const auto& handle : interactors) {
        CharacterInteractionController* interactor = handle.Get();
        // Only a hero whose target this still is: one that moved on keeps its newer target.
        if (interactor != nullptr && interactor->CurrentInteractable() == this) interactor->ClearTarget();
    }
}

int CharacterInteractable::InteractorCount() const {
    return static_cast<int>(std::count_if(_interactingCharacters.begin(), _interactingCharacters.end(),
                                          [](const auto& h) { return h.Get() != nullptr; }));
}

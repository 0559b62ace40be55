#include "heroes/CharacterInteractable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#if __has_include("heroes/CharacterInteractionController.h")
#include "heroes/CharacterInteractionController.h"
#define STRANDED_HAS_INTERACTION_CONTROLLER 1
#else
#define STRANDED_HAS_INTERACTION_CONTROLLER 0
#endif

void CharacterInteractable::OnCreate() { _collider.Reset(GetComponent<engine::Collider>()); }

engine::Vector3 CharacterInteractable::GetInteractionDestinationPoint() const { return GetTransform().Position(); }

#if STRANDED_HAS_INTERACTION_CONTROLLER

void CharacterInteractable::AddInteractor(CharacterInteractionController& interactor) {
    for (const auto& handle : _interactingCharacters)
        if (handle.Get() == &interactor) return;
    std::erase_if(_interactingCharacters, [](const auto& handle) { return handle.Get() == nullptr; });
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
        if (interactor != nullptr && interactor->CurrentInteractable() == this) interactor->ClearTarget();
    }
    _interactingCharacters.clear();
}

int CharacterInteractable::InteractorCount() const {
    return static_cast<int>(std::count_if(_interactingCharacters.begin(), _interactingCharacters.end(),
                                          [](const auto& handle) { return handle.Get() != nullptr; }));
}

#else

// Until the hero units exist nobody targets anything.
void CharacterInteractable::AddInteractor(CharacterInteractionController&) {}
void CharacterInteractable::RemoveInteractor(const CharacterInteractionController&) {}
void CharacterInteractable::ClearInteractors() { _interactingCharacters.clear(); }
int CharacterInteractable::InteractorCount() const { return 0; }

#endif

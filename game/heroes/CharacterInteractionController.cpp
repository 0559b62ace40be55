/*
 * Links a hero to one target at a time, updating the target's interactor set whenever the hero's
 * own handle changes, so that the two sides agree.
 */
#include "heroes/CharacterInteractionController.h"

#include "heroes/Character.h"
#include "heroes/CharacterInteractable.h"
#include "heroes/CharacterNavigationController.h"

void CharacterInteractionController::OnCreate() { _character = GetComponent<Character>(); }

void CharacterInteractionController::SetTarget(CharacterInteractable* target) {
    // Runs before the handle is overwritten, while the old target can still be reached. Setting
    // the same target again simply leaves and rejoins its set.
    if (CharacterInteractable* old = _currentInteractable.Get()) old->RemoveInteractor(*this);
    _currentInteractable.Reset(target);
    _hasEnemyTarget = false;
    if (target == nullptr) return;
    target->AddInteractor(*this);
    if (Character* character = _character.Get())
        if (CharacterNavigationController* navigation = character->NavigationController())
            navigation->SetInteractableTarget(target);
    _hasEnemyTarget = target->IsEnemy();
}

void CharacterInteractionController::ClearTarget() {
    if (CharacterInteractable* old = _currentInteractable.Get()) old->RemoveInteractor(*this);
    _currentInteractable.Reset();
    _hasEnemyTarget = false;
}

// Takes the hero out of its target's set before the component goes away.
void CharacterInteractionController::OnDestroy() { ClearTarget(); }

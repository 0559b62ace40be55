#include "heroes/CharactersInteractionManager.h"

#include "heroes/Character.h"
#include "heroes/CharacterInteractionController.h"
#include "heroes/CharactersManager.h"

void CharactersInteractionManager::StartChecking() {
    _isChecking = true;
    RunCheck();
}

void CharactersInteractionManager::StopChecking(bool moveToMid) {
    _isChecking = false;
    CharactersManager* roster = charactersManager.Get();
    if (roster == nullptr) return;
    for (const auto& handle : roster->CharactersInParty())
        if (Character* hero = handle.Get())
            if (CharacterInteractionController* interaction = hero->InteractionController()) interaction->ClearTarget();
    if (moveToMid)
        if (CharactersMovementManager* movement = roster->movementManager.Get()) movement->MoveAllToMidPoint();
}

bool CharactersInteractionManager::HasAnyEnemyTarget() const {
    CharactersManager* roster = charactersManager.Get();
    if (roster == nullptr) return false;
    for (const auto& handle : roster->CharactersInParty())
        if (Character* hero = handle.Get())
            if (CharacterInteractionController* interaction = hero->InteractionController();
                interaction != nullptr && interaction->HasEnemyTarget())
                return true;
    return false;
}

CharacterInteractable* CharactersInteractionManager::GetInteractable(Character& /*character*/) { return nullptr; }

#include "PlayerLevelManager.h"

#include "SaveManager.h"

void PlayerLevelManager::Inititalize(int currentEXP) {
    currentTotalEXP = currentEXP < 0 ? 0 : currentEXP;
    SaveManager* saveManager = SaveManager::Instance();
    if (saveManager == nullptr) return;
    saveManager->OnBeforeSave.Subscribe(*this, [this] { OnBeforeSave(); });
    _saveManager.Reset(saveManager);
}

void PlayerLevelManager::OnBeforeSave() {
    if (SaveManager* saveManager = _saveManager.Get()) saveManager->state.currentPlayerEXP = currentTotalEXP;
}

void PlayerLevelManager::OnDestroy() {
    if (SaveManager* saveManager = _saveManager.Get()) saveManager->OnBeforeSave.UnsubscribeOwner(this);
}

#pragma once
// The player's total experience. For now it keeps the total and writes it into the save before each save; the
// level table, the bar and the level-up effects are completed by the player level's own work, which keeps
// this interface.
#include <cstdint>

#include "Singleton.h"

class SaveManager;

class PlayerLevelManager : public Singleton<PlayerLevelManager> {
public:
    static constexpr int LEVEL_CAP = 60;

    /// Start-up (called once by the game root): takes the saved total without level-up effects and
    /// subscribes its save listener.
    void Inititalize(int currentEXP);
    /// Listener of SaveManager::OnBeforeSave: SaveState.currentPlayerEXP = the total.
    void OnBeforeSave();

    int CurrentTotalEXP() const { return currentTotalEXP; }

protected:
    void OnDestroy() override;

private:
    int currentTotalEXP = 0;
    engine::Handle<SaveManager> _saveManager;
};

#pragma once
// The root of the game scene. On its first frame it brings the game up in a fixed order: the save record, the
// world areas, the player level, every persistent-data set and the play-time milestone index. Afterwards it
// owns the gameplay state, reloads the scene on request and sends the squad back to base after a defeat.
//
// Because OnBeforeSave listeners run in subscription order, every save collects its data in the start-up
// order: the milestone index (this root), the player's experience, then the records of all data sets.
#include <functional>

#include "GameplayState.h"
#include "Singleton.h"
#include "engine/core/Handle.h"

class SaveManager;
class PersistentDataManager;
class TutorialManager;

class GameManager : public Singleton<GameManager> {
public:
    // Scene references (set by the scene builder).
    engine::Handle<SaveManager> saveManager;
    engine::Handle<PersistentDataManager> persistentDataManager;
    /// Hero input on or off (the heroes' scene builder sets it to the joystick's input manager).
    std::function<void(bool canGetInput)> setHeroInput;
    /// Start-up step 2: initialises the world's areas; false when the world is gone (the world's scene builder
    /// sets it).
    std::function<bool()> initializeWorld;
    /// Starts the routine that teleports the squad to the base town; false when the teleports are gone (the
    /// world's scene builder sets it).
    std::function<bool()> teleportToBase;
    engine::Handle<TutorialManager> tutorialManager;  ///< not used by the root itself
    /// The UI toolkit's event system of the scene (any component; it is enabled and disabled as a whole).
    engine::Handle<engine::Component> uiEventSystem;
    GameplayState gameplayState = GameplayState::Game;

    /// Step 2 of the start-up: loads the save and subscribes OnSave.
    void InitializeLevelsAndSaveData();
    /// Listener of SaveManager::OnBeforeSave: the milestone index into the record.
    void OnSave();
    /// `UI` switches hero input off, `Game` on; with `affectUIInput` the UI event system follows too.
    void SetGameplayState(GameplayState newState, bool affectUIInput);
    /// Starts the routine that takes the squad back to the base town.
    void ResetAtTheBase();
    /// Loads the active scene again.
    void RestartScene();

    /// The start-up sequence has run.
    bool IsStarted() const { return _started; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    /// One error line naming every content file the start-up found broken.
    static void ReportContentProblems();

    bool _started = false;
};

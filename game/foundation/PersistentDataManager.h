#pragma once
// Owns the data sets: at start-up it fills every adapter from the save record, and before every save it
// collects every adapter's record into SaveState::inGamePersistantData.
#include <vector>

#include "PersistentDataBehaviourRoot.h"
#include "SaveState.h"
#include "StringPersistantDataPair.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SaveManager;

class PersistentDataManager : public engine::Component {
public:
    /// Editor setting: the data sets, processed in this order.
    std::vector<engine::Handle<PersistentDataBehaviourRoot>> persistentDataControllers;
    bool isInitialized = false;

    /// Called once by the game root: initialises every data set, loads them from the save store's record and
    /// subscribes to its save and load events.
    void Initialize();
    /// Loads every data set from `data`; with no data (a first run that never saved) every set takes its
    /// defaults. Logs the sizes and keys of what it got (the record texts only in verbose mode).
    void LoadPersistantDataControllers(const StringPersistantDataPair* data);
    /// Listener of OnBeforeSave: replaces each data set's entry in the record. Entries of keys that no data
    /// set of the scene has stay as they are.
    void SavePersistantDataControllers();
    /// Listener of OnLoad, for a later reload of the record.
    void OnSaveStateLoaded(SaveState& state);

protected:
    void OnDestroy() override;

private:
    engine::Handle<SaveManager> _subscribedTo;
};

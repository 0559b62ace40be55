/*
 * Moves records between the save store and the data sets. Initialize prepares the sets, loads them
 * and then subscribes; from there OnBeforeSave pulls the sets' records into SaveManager's state,
 * and OnLoad pushes a reloaded state back out to them. _subscribedTo remembers which store holds
 * the listeners, so saving and unsubscribing use that same one.
 */
#include "PersistentDataManager.h"

#include "SaveManager.h"
#include "engine/content/ContentLoader.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/Log.h"

namespace {

void LogLoadedData(const StringPersistantDataPair* data) {
    if (data == nullptr) {
        engine::Log::Info("Persistent data: none stored; every data set takes its defaults");
        return;
    }
    std::string line = "Persistent data: " + std::to_string(data->Count()) + " data set(s)";
    for (const auto& [key, set] : *data) {
        std::size_t bytes = 0;
        // Counts the record texts only, without keys and ids: texts of 30 and 12 characters give
        // 42 bytes.
        for (const auto& [adapterId, text] : set) bytes += text.size();
        line += "; '" + key + "': " + std::to_string(set.Count()) + " record(s), " + std::to_string(bytes) + " bytes";
    }
    engine::Log::Info(line);
    // The record texts are the deciphered save: only verbose runs write them.
    if (engine::Log::IsVerbose()) {
        StringPersistantDataPair copy = *data;
        engine::Log::Info("Persistent data: " + engine::JsonSerializer::ToJson(copy, false));
    }
}

} // namespace

void PersistentDataManager::Initialize() {
    isInitialized = true;
    // With broken content some owners (and their adapters) were never built: their records must stay.
    const bool contentProblems = !engine::ContentLoader::Problems().empty();
    for (auto& handle : persistentDataControllers) {
        PersistentDataBehaviourRoot* root = handle.Get();
        if (root == nullptr) continue;
        // Must be set before the load below, since Load decides there whether unclaimed records
        // are kept.
        if (contentProblems) root->keepUnclaimedRecords = true;
        if (!root->CheckIfKeySet(root->dataSetUniqueKey))
            engine::Log::Error("Data set '" + root->dataSetUniqueKey + "' on '" + root->GetGameObject().Name() +
                               "' needs a key that is non-empty and unique in the scene");
        root->Initialize();
    }
    SaveManager* saveManager = SaveManager::Instance();
    if (saveManager == nullptr) {
        engine::Log::Error("PersistentDataManager: there is no save store in the scene; every data set takes its defaults");
        LoadPersistantDataControllers(nullptr);
        return;
    }
    // An empty value becomes nullptr, which makes the sets take their defaults.
    const auto& stored = saveManager->state.inGamePersistantData;
    LoadPersistantDataControllers(stored ? &*stored : nullptr);
    // Subscribed only after the load, so this listener cannot collect adapters that are not filled
    // yet and overwrite their stored records.
    saveManager->OnBeforeSave.Subscribe(*this, [this] { SavePersistantDataControllers(); });
    saveManager->OnLoad.Subscribe(*this, [this](SaveState& state) { OnSaveStateLoaded(state); });
    _subscribedTo.Reset(saveManager);
}

void PersistentDataManager::LoadPersistantDataControllers(const StringPersistantDataPair* data) {
    LogLoadedData(data);
    for (auto& handle : persistentDataControllers) {
        PersistentDataBehaviourRoot* root = handle.Get();
        if (root == nullptr) continue;
        if (data == nullptr) {
            root->SetDefaults();
            continue;
        }
        // A set that is stored is handed over as it is, not copied.
        static const SerializedDictionaryIdString kNoneStored;
        // A set without an entry still goes through Load, with an empty dictionary, so its
        // adapters find no text.
        const SerializedDictionaryIdString* saved = data->Find(root->dataSetUniqueKey);
        root->Load(saved != nullptr ? *saved : kNoneStored);
    }
}

void PersistentDataManager::SavePersistantDataControllers() {
    SaveManager* saveManager = _subscribedTo ? _subscribedTo.Get() : SaveManager::Instance();
    if (saveManager == nullptr) return;
    auto& stored = saveManager->state.inGamePersistantData;
    // The first save of a new game has no container yet.
    if (!stored) stored.emplace();
    for (auto& handle : persistentDataControllers)
        if (PersistentDataBehaviourRoot* root = handle.Get()) stored->Set(root->dataSetUniqueKey, root->Save());
}

// Reuses the adapters collected by Initialize; only their state is replaced.
void PersistentDataManager::OnSaveStateLoaded(SaveState& state) {
    LoadPersistantDataControllers(state.inGamePersistantData ? &*state.inGamePersistantData : nullptr);
}

void PersistentDataManager::OnDestroy() {
    // The listeners capture this object, so they must go before it does. The handle is empty when
    // there was no store or it is already gone.
    if (SaveManager* saveManager = _subscribedTo.Get()) {
        saveManager->OnBeforeSave.UnsubscribeOwner(this);
        saveManager->OnLoad.UnsubscribeOwner(this);
    }
}

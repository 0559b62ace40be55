/*
 * Gathers the save adapters on and below this object into dataSet, hands them their stored texts
 * and later collects their texts again. Initialize must come first, because Load, SetDefaults and
 * Save walk dataSet. A record that must not be rewritten travels from Load to Save through
 * _passedThrough, past the adapter's own serialisation.
 */
#include "PersistentDataBehaviourRoot.h"

#include "SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

void PersistentDataBehaviourRoot::Initialize() {
    dataSet = PersistantDataSet();
    for (PersistentDataBehaviourAbstract* adapter :
         GetGameObject().GetComponentsInChildren<PersistentDataBehaviourAbstract>(true)) {
        // Add refuses an id that is taken, so the adapter met first keeps it.
        if (!dataSet.Add(adapter->id, engine::Handle<PersistentDataBehaviourAbstract>(adapter))) {
            // Stopping here would leave every later adapter of the set unloaded and drop its record at the
            // next save; only the duplicate is left out.
            engine::Log::Error("Data set '" + dataSetUniqueKey + "': two adapters have the id " +
                               std::to_string(adapter->id) + "; the one on '" + adapter->GetGameObject().Name() +
                               "' is left out");
            continue;
        }
        // Lets the generic adapter find its owner; PassesThrough in Load and Save depends on that.
        adapter->Initialize();
    }
}

// With three backslashes, a, a backslash, b and a final backslash, first is 3 and last is 5, so
// three characters remain; the inner backslash stays.
std::string PersistentDataBehaviourRoot::TrimBackslashes(const std::string& text) {
    auto first = text.find_first_not_of('\\');
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of('\\');
    return text.substr(first, last - first + 1);
}

void PersistentDataBehaviourRoot::Load(const SerializedDictionaryIdString& savedDataSet) {
    // Texts kept by an earlier load must not reach a save of the newly loaded record.
    _passedThrough = SerializedDictionaryIdString();
    for (auto& [adapterId, handle] : dataSet) {
        PersistentDataBehaviourAbstract* adapter = handle.Get();
        if (adapter == nullptr) continue;
        const std::string* text = savedDataSet.Find(adapterId);
        if (adapter->PassesThrough()) {
            // Restoring the content (or the owner) must find the record as it was.
            if (text != nullptr) _passedThrough.Add(adapterId, *text);
            engine::Log::Warning("Data set '" + dataSetUniqueKey + "': the record of adapter " + std::to_string(adapterId) +
                                 " is kept unchanged: " +
                                 (adapter->HasOwner() ? "its owner could not be built (" + adapter->OwnerNotBuiltReason() + ")"
                                                      : std::string("it has no owner")));
            // An owner that exists but was not fully built still gets the record for this session;
            // Save ignores its state and writes the kept text.
            if (!adapter->HasOwner()) continue;
        }
        if (text == nullptr) {
            adapter->SetDefault();
            continue;
        }
        // Records are stored without backslashes around them: only those that have some are copied trimmed.
        const bool trim = !text->empty() && (text->front() == '\\' || text->back() == '\\');
        std::string trimmed;
        // Load leaves the owner untouched on failure, so SetDefault has to give it a state. The
        // next Save writes that state's record in place of the unreadable text, hence the report.
        if (!adapter->Load(trim ? (trimmed = TrimBackslashes(*text)) : *text)) {
            adapter->SetDefault();
            SaveManager::ReportDamagedSave("the record of adapter " + std::to_string(adapterId) + " in data set '" +
                                           dataSetUniqueKey + "' cannot be read");
        }
    }
    // With stored ids 1, 2 and 7 but adapters 1 and 2 only, record 7 is either kept here or
    // missing from the next Save.
    if (!keepUnclaimedRecords) return;
    for (const auto& [storedId, text] : savedDataSet) {
        if (dataSet.Find(storedId) != nullptr) continue;
        _passedThrough.Add(storedId, text);
        engine::Log::Warning("Data set '" + dataSetUniqueKey + "': the record of adapter " + std::to_string(storedId) +
                             ", whose owner was not built, is kept unchanged");
    }
}

void PersistentDataBehaviourRoot::SetDefaults() {
    for (auto& [adapterId, handle] : dataSet)
        if (PersistentDataBehaviourAbstract* adapter = handle.Get()) adapter->SetDefault();
}

SerializedDictionaryIdString PersistentDataBehaviourRoot::Save() {
    SerializedDictionaryIdString saved;
    for (auto& [adapterId, handle] : dataSet) {
        PersistentDataBehaviourAbstract* adapter = handle.Get();
        if (adapter == nullptr) continue;
        if (adapter->PassesThrough()) {
            // Without a stored text nothing is written for this id.
            if (const std::string* kept = _passedThrough.Find(adapterId)) saved.Add(adapterId, *kept);
            continue;
        }
        saved.Add(adapterId, adapter->SaveAndGetSerializedData());
    }
    // Kept records of adapters this scene does not have, after the set's own.
    for (const auto& [storedId, text] : _passedThrough)
        if (saved.Find(storedId) == nullptr) saved.Add(storedId, text);
    return saved;
}

// Counts the holders in the whole scene, this root included, so one holder is fine and two fail.
bool PersistentDataBehaviourRoot::CheckIfKeySet(const std::string& key) const {
    int holders = 0;
    for (PersistentDataBehaviourRoot* root : engine::FindObjectsOfType<PersistentDataBehaviourRoot>(true))
        if (root->dataSetUniqueKey == key) ++holders;
    if (holders > 1) return false;
    return !key.empty();
}

std::vector<std::int32_t> PersistentDataBehaviourRoot::AdapterIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& entry : dataSet) ids.push_back(entry.first);
    return ids;
}

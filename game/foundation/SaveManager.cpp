/*
 * Loads, holds and writes the game's single save record. SetPassPhrase comes first, then Load,
 * which deciphers and parses the stored text or builds a new record and hands it to the OnLoad
 * listeners; from then on Update counts time and Save may write. Each write replaces the stored
 * text, so a save that could not be fully read is first copied under a dated key. _storedUnchanged
 * and _unreadableKept decide whether such a copy is still possible and still needed.
 */
#include "SaveManager.h"

#include <algorithm>

#include "OnlineTimeManager.h"
#include "SaveHelper.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/settings/SettingsStore.h"

SaveManager* SaveManager::Instance() {
    if (SaveManager* cached = _instance.Get()) return cached;
    // Without a running engine the handle is set to null, so the next call searches again.
    _instance.Reset(engine::Runtime::HasCurrent() ? engine::FindObjectOfType<SaveManager>(true) : nullptr);
    return _instance.Get();
}

void SaveManager::Load() {
    engine::SettingsStore& store = engine::SettingsStore::Main();
    state = SaveState();
    _storedUnchanged = false;
    _unreadableKept = false;
    bool stored = false;
    bool missing = false;
    if (_passPhrase.empty()) {
        // Without the pass phrase a stored save could be neither read nor safely replaced.
        engine::Log::Error("No save pass phrase is configured: the game runs without loading or saving");
        // Makes the SavePreCreatedData call below return at once, so a save that may exist stays
        // in the store. Load does not clear the flag again.
        preventSaving = true;
    } else if (!store.HasKey(SaveKey)) {
        missing = true;
    } else if (!store.HoldsString(SaveKey)) {
        // A number or bytes where the text belongs: not ours to read, but the player's all the same.
        _storedUnchanged = true;
        engine::Log::Error("The stored save is not text; a new game starts");
        KeepUnreadableCopy("a save that is not text");
    } else {
        // Must be set before the read: ReadStoredState may call KeepUnreadableCopy, which does
        // nothing while this is false.
        _storedUnchanged = true;
        std::string problem;
        stored = ReadStoredState(store.GetString(SaveKey), problem);
        if (!stored) {
            engine::Log::Error("The stored save cannot be read (" + problem + "); a new game starts");
            KeepUnreadableCopy("unreadable save");
        }
    }
    if (!stored) {
        state = SaveState();
        // This overwrites "save", so the copy of an unreadable one has to be made before this
        // point.
        SavePreCreatedData();
        if (missing) engine::Log::Info("No save file found, creating a new one!");
    }
    _loadedFromStore = stored;
    _playedSeconds = state.playedTime;
    // Set before the event, so a listener that calls Save is not turned away as too early. The
    // first-run-of-the-day answer is decided only after the listeners have run.
    isLoaded = true;
    OnLoad.Raise(state);
    _firstLogInSession = state.CheckAndSaveFirstLogInTimeToday();
}

void SaveManager::SetPassPhrase(std::string passPhrase) {
    _passPhrase = std::move(passPhrase);
    if (_ahead.valid()) _ahead.wait();  // it reads the copy replaced below
    _ahead = {};
    engine::SettingsStore& store = engine::SettingsStore::Main();
    if (_passPhrase.empty() || !store.HasKey(SaveKey) || !store.HoldsString(SaveKey)) return;
    // The thread works on these copies, not on the store or _passPhrase, and Decipher later
    // compares them with the current values.
    _aheadStored = store.GetString(SaveKey);
    _aheadPhrase = _passPhrase;
    try {
        _ahead = std::async(std::launch::async, [this] { return SaveHelper::Decrypt(_aheadStored, _aheadPhrase); });
    } catch (const std::exception&) {
        _ahead = {};  // no thread to spare: Load deciphers it itself
    }
}

std::optional<std::string> SaveManager::Decipher(const std::string& stored) {
    if (_ahead.valid()) {
        std::optional<std::string> text = _ahead.get();
        // The early result counts only if both the stored text and the phrase are still the ones
        // the thread used. get() has emptied the future, so a later Load deciphers afresh.
        const bool same = stored == _aheadStored && _passPhrase == _aheadPhrase;
        _aheadStored.clear();
        _aheadPhrase.clear();
        if (same) return text;
    }
    return SaveHelper::Decrypt(stored, _passPhrase);
}

bool SaveManager::ReadStoredState(const std::string& stored, std::string& problem) {
    auto text = Decipher(stored);
    if (!text) {
        problem = "it cannot be deciphered";
        return false;
    }
    // Parsing goes into a local record, so a failure halfway leaves `state` untouched.
    SaveState parsed;
    std::string error;
    // The counter is a running total, so only its change tells about this parse: going from 3 to 4
    // marks this record, while a total of 3 before and after does not.
    const std::uint64_t wrongTypesBefore = engine::JsonSerializer::WrongTypeParses();
    if (!engine::JsonSerializer::FromJson(*text, parsed, &error)) {
        problem = "it is not a readable save record: " + error;
        return false;
    }
    // A member of the wrong type ("inGamePersistantData": 5) kept its default: the original must survive.
    if (engine::JsonSerializer::WrongTypeParses() != wrongTypesBefore) KeepUnreadableCopy("values of the wrong type");
    state = std::move(parsed);
    state.Sanitize();
    return true;
}

void SaveManager::Save(bool triggerEvents) {
    if (preventSaving) return;
    if (!isLoaded) {
        // Writing before Load would replace the stored save with an empty game.
        engine::Log::Warning("Save skipped: the save has not been loaded yet");
        return;
    }
    Write(triggerEvents);
}

void SaveManager::SavePreCreatedData() {
    if (preventSaving) return;
    state.LoadPreCreatedSaveState();
    Write(false);
}

void SaveManager::Write(bool triggerEvents) {
    // The date is stamped before the event, so listeners already see the new one, and what they
    // copy in is part of the text serialised below.
    state.SaveDate();
    if (triggerEvents) OnBeforeSave.Raise();
    if (!state.inGamePersistantData) state.inGamePersistantData.emplace();
    auto stored = SaveHelper::Encrypt(engine::JsonSerializer::ToJson(state, true), _passPhrase);
    // On failure the store has not been touched yet, and the previous save stays in place.
    if (!stored) {
        engine::Log::Error("Save failed: the record could not be enciphered");
        return;
    }
    engine::SettingsStore& store = engine::SettingsStore::Main();
    store.SetString(SaveKey, *stored);
    if (!store.Flush()) engine::Log::Error("Save: the settings store could not be written to disk");
    // From here on "save" no longer holds what Load read, so KeepUnreadableCopy has no original
    // left to copy. This holds even when the flush failed, because the value in the store was
    // already replaced.
    _storedUnchanged = false;
}

void SaveManager::BundlePurchase(IAPInGameProductID id) {
    // The id is added without a check for duplicates; IsBundleConsumed needs just one match.
    state.purchasedBundles.push_back(id);
    Save(true);
}

bool SaveManager::IsBundleConsumed(IAPInGameProductID id) const {
    return std::find(state.purchasedBundles.begin(), state.purchasedBundles.end(), id) != state.purchasedBundles.end();
}

// The record in memory remains, so a later Save stores it again.
void SaveManager::ResetSave() { engine::SettingsStore::Main().DeleteKey(SaveKey); }

void SaveManager::PrintJsonData() {
    engine::SettingsStore& store = engine::SettingsStore::Main();
    if (!store.HasKey(SaveKey)) {
        engine::Log::Info("No save is stored");
        return;
    }
    // Calls SaveHelper directly, because Decipher would use up the result prepared for Load.
    auto text = SaveHelper::Decrypt(store.GetString(SaveKey), _passPhrase);
    if (!text) {
        engine::Log::Info("The stored save cannot be deciphered");
    } else if (engine::Log::IsVerbose()) {
        engine::Log::Info(*text);
    } else {
        engine::Log::Info("The stored save deciphers to " + std::to_string(text->size()) +
                          " bytes of JSON (run with --verbose to log it)");
    }
}

void SaveManager::KeepUnreadableCopy(std::string_view reason) {
    if (_unreadableKept || !_storedUnchanged) return;
    _unreadableKept = true;
    engine::SettingsStore& store = engine::SettingsStore::Main();
    const std::string dated = KeptCopyPrefix + OnlineTimeManager::InterpolatedUtcNow().ToString();
    std::string key = dated;
    // Incidents with the same date text get separate keys: the plain date, then " #2", then " #3".
    for (int n = 2; store.HasKey(key); ++n) key = dated + " #" + std::to_string(n);
    store.CopyValue(SaveKey, key);
    // Only the oldest copies beyond the limit go, never the one just kept (a clock set back dates it earlier).
    const std::vector<std::string> kept = KeptCopyKeys();
    // The sizes are unsigned, so the comparison comes before the subtraction: 6 kept copies give 1
    // to delete, while 3 give 0 and not a huge number.
    std::size_t excess = kept.size() > KeptCopyLimit ? kept.size() - KeptCopyLimit : 0;
    for (const std::string& old : kept) {
        if (excess == 0) break;
        if (old == key) continue;
        store.DeleteKey(old);
        --excess;
    }
    store.Flush();
    engine::Log::Warning("The stored save is kept unchanged under \"" + key + "\" (" + std::string(reason) + ")");
}

std::vector<std::string> SaveManager::KeptCopyKeys() { return engine::SettingsStore::Main().KeysWithPrefix(KeptCopyPrefix); }

void SaveManager::ReportDamagedSave(std::string_view reason) {
    // Has an effect only until the first write after Load, and only for the first report of the
    // run.
    if (SaveManager* manager = Instance()) manager->KeepUnreadableCopy(reason);
}

void SaveManager::Update() {
    if (!isLoaded || !engine::Application::IsFocused()) return;
    // Summed in double: a float total runs wrong within hours and takes no 1/60 s frame at all after 146 hours.
    // The record keeps its float field; a value written into it from elsewhere is taken over.
    if (static_cast<float>(_playedSeconds) != state.playedTime) _playedSeconds = state.playedTime;
    _playedSeconds += engine::Time::DeltaTime();
    // Storing the rounded total makes the comparison above match in the next frame. If other code
    // sets playedTime to 100 while the total is 250.3, counting goes on from 100.
    state.playedTime = static_cast<float>(_playedSeconds);
}

void SaveManager::OnApplicationFocus(bool hasFocus) {
    engine::Log::Info(std::string("Focus: ") + (hasFocus ? "True" : "False"));
    // Before Load has run, Save only logs a warning, so losing focus during start-up writes
    // nothing.
    if (!hasFocus && saveOnFocusLose) Save(true);
}

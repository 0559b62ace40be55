#pragma once
// The save store: keeps the one SaveState of the run, reads it from the settings store at start-up (or creates
// it), counts played time, decides the first run of the day and writes the record, enciphered, under "save".
//
// Nothing else in the game requests a flush of the settings store: values set there elsewhere reach the disk
// with the next save.
#include <cstddef>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SaveState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "foundation/IAPInGameProductID.h"

class SaveManager : public engine::Component {
public:
    /// The settings key of the enciphered save.
    static constexpr const char* SaveKey = "save";
    /// Where a stored save that cannot be read (or held values the game had to drop or change) is kept,
    /// unchanged: one key per incident, this prefix followed by its UTC date ("save.unreadable.2026-05-01
    /// 08:20:30Z"). No later incident overwrites a kept copy; the oldest go once there are more than KeptCopyLimit.
    static constexpr const char* KeptCopyPrefix = "save.unreadable.";
    static constexpr std::size_t KeptCopyLimit = 5;
    /// The single copy that earlier versions kept; it is left alone.
    static constexpr const char* UnreadableSaveKey = "save.unreadable";
    /// The kept copies' keys, oldest first.
    static std::vector<std::string> KeptCopyKeys();

    /// The scene's save store (cached; looked up again when none is cached or it was destroyed).
    static SaveManager* Instance();

    SaveState state;
    /// Editor setting: nothing is ever written (not even the new-game record).
    bool preventSaving = false;
    /// Editor setting: save when the app loses focus.
    bool saveOnFocusLose = true;

    /// Raised by a save with events, before the record is serialised. Listeners copy their state in.
    engine::Event<> OnBeforeSave;
    /// Raised after the record was read or created.
    engine::Event<SaveState&> OnLoad;
    /// Load has run; played time counts from then on.
    bool isLoaded = false;

    /// Whether this run counts as the first of the day.
    bool FirstLogInSession() const { return _firstLogInSession; }
    /// Seconds played, counted exactly; `state.playedTime` holds them rounded to the record's float.
    double PlayedSeconds() const { return _playedSeconds; }
    /// Whether Load read a stored save (false: it created a new game).
    bool LoadedFromStore() const { return _loadedFromStore; }
    /// The cipher's pass phrase (a configuration value; never logged). Without one nothing is read or written.
    /// The stored save starts deciphering on another thread at once, so that Load (a frame later, as the game
    /// starts) finds it ready; Load deciphers afresh whatever "save" holds by then if that changed meanwhile.
    void SetPassPhrase(std::string passPhrase);

    /// Reads the record, or creates and stores a new one; then decides the first run of the day.
    void Load();
    /// Stamps the date, raises OnBeforeSave when `triggerEvents`, writes the record and flushes the store.
    void Save(bool triggerEvents);
    /// Gives the fresh record its empty containers and stores it once, without events.
    void SavePreCreatedData();
    /// Records a bought non-consumable bundle and saves with events.
    void BundlePurchase(IAPInGameProductID id);
    bool IsBundleConsumed(IAPInGameProductID id) const;
    /// Maintenance: deletes the stored save (no flush).
    void ResetSave();
    /// Maintenance: logs the stored save. The deciphered text only in verbose mode, its size otherwise.
    void PrintJsonData();

    /// Keeps the stored save as Load read it under a new dated key (once per run, see KeptCopyPrefix) and
    /// flushes, so that damaged progress is not lost when the next save overwrites "save". `reason` goes to the
    /// log.
    void KeepUnreadableCopy(std::string_view reason);
    /// KeepUnreadableCopy on the scene's save store, if there is one.
    static void ReportDamagedSave(std::string_view reason);

protected:
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    bool ReadStoredState(const std::string& stored, std::string& problem);
    std::optional<std::string> Decipher(const std::string& stored);
    void Write(bool triggerEvents);

    static inline engine::Handle<SaveManager> _instance;
    std::string _passPhrase;
    // The stored save being deciphered ahead of Load, and its text to come (destroyed first: it waits for
    // the thread, which reads the copy and the pass phrase).
    std::string _aheadStored;
    std::string _aheadPhrase;
    std::future<std::optional<std::string>> _ahead;
    bool _storedUnchanged = false; // "save" still holds what Load read, until the first write replaces it
    bool _unreadableKept = false;
    double _playedSeconds = 0.0;
    bool _firstLogInSession = false;
    bool _loadedFromStore = false;
};

#pragma once
// What a save test needs around its runtime: a settings store in a fresh temp directory, published as the
// main store, and a device clock fixed at a known moment. Restores both on destruction.
#include <optional>
#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"
#include "foundation/DateTime.h"
#include "foundation/GameConfig.h"
#include "support/TempDataDir.h"

namespace testsupport {

class SaveTestEnvironment {
public:
    /// 17 letters, digits and punctuation marks, like the game's own.
    static constexpr const char* PassPhrase = "T3st!Phrase#Save7";

    SaveTestEnvironment();
    ~SaveTestEnvironment();
    SaveTestEnvironment(const SaveTestEnvironment&) = delete;
    SaveTestEnvironment& operator=(const SaveTestEnvironment&) = delete;

    engine::SettingsStore& Store() { return _store; }
    const TempDataDir& Dir() const { return _dir; }
    /// The configuration tests build the game scene with (the test pass phrase, saving on focus loss).
    static GameConfig Config();

    DateTime Now() const { return _now; }
    void SetNow(DateTime now);
    void AdvanceHours(double hours) { SetNow(_now.AddSeconds(hours * 3600.0)); }

    /// Stores `json` enciphered with `passPhrase` under "save" and flushes.
    void StoreSaveText(const std::string& json, const std::string& passPhrase = PassPhrase);
    /// The stored save deciphered with the test pass phrase (nullopt when none or unreadable).
    std::optional<std::string> StoredSaveText() const;
    /// The stored saves kept aside after incidents (each under its own dated key), oldest first.
    std::vector<std::string> KeptCopies() const;
    /// The newest kept copy, or empty when none was kept.
    std::string LastKeptCopy() const;
    /// Closes and opens the store again: what the next start of the app sees on disk.
    void Reopen();

private:
    TempDataDir _dir;
    engine::SettingsStore _store;
    DateTime _now;
};

} // namespace testsupport

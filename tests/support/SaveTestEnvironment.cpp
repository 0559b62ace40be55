/*
 * Gives save tests a private settings store and a fixed clock by setting two process-wide hooks,
 * the main store and the device time. Saves go in and out through the same cipher helper and key
 * names as the game's save code, so a test can plant a save, run the game code and inspect what is
 * stored. Two of these objects should not overlap, since they share the hooks.
 */
#include "support/SaveTestEnvironment.h"

#include <stdexcept>

#include "foundation/OnlineTimeManager.h"
#include "foundation/SaveHelper.h"
#include "foundation/SaveManager.h"

namespace testsupport {

SaveTestEnvironment::SaveTestEnvironment() {
    // Throwing here leaves no hook set, which matters because the destructor does not run after a
    // failed constructor.
    if (!_store.Open(_dir.Path())) throw std::runtime_error("cannot open the test settings store");
    engine::SettingsStore::SetMain(&_store);
    SetNow(DateTime::FromUtc(2024, 5, 1, 12, 0, 0));
}

SaveTestEnvironment::~SaveTestEnvironment() {
    OnlineTimeManager::SetDeviceUtcNowForTests(std::nullopt);
    // Runs before the members are destroyed, so the main store never points at a dead _store.
    engine::SettingsStore::SetMain(nullptr);
}

GameConfig SaveTestEnvironment::Config() {
    GameConfig config;
    config.savePassPhrase = PassPhrase;
    return config;
}

void SaveTestEnvironment::SetNow(DateTime now) {
    _now = now;
    OnlineTimeManager::SetDeviceUtcNowForTests(now);
}

void SaveTestEnvironment::StoreSaveText(const std::string& json, const std::string& passPhrase) {
    auto stored = SaveHelper::Encrypt(json, passPhrase);
    if (!stored) throw std::runtime_error("cannot encipher a test save");
    _store.SetString(SaveManager::SaveKey, *stored);
    _store.Flush();
}

std::optional<std::string> SaveTestEnvironment::StoredSaveText() const {
    if (!_store.HasKey(SaveManager::SaveKey)) return std::nullopt;
    // Tries PassPhrase alone, even if StoreSaveText was given another one.
    return SaveHelper::Decrypt(_store.GetString(SaveManager::SaveKey), PassPhrase);
}

std::vector<std::string> SaveTestEnvironment::KeptCopies() const {
    std::vector<std::string> copies;
    // Keeps the order KeysWithPrefix returns; LastKeptCopy relies on the newest being last.
    for (const std::string& key : _store.KeysWithPrefix(SaveManager::KeptCopyPrefix)) copies.push_back(_store.GetString(key));
    return copies;
}

std::string SaveTestEnvironment::LastKeptCopy() const {
    std::vector<std::string> copies = KeptCopies();
    return copies.empty() ? std::string() : copies.back();
}

void SaveTestEnvironment::Reopen() {
    // The same object is reopened, so the pointer given to SetMain stays valid.
    _store.Close();
    if (!_store.Open(_dir.Path())) throw std::runtime_error("cannot reopen the test settings store");
}

} // namespace testsupport

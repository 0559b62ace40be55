/*
 * Opens the settings store in the resolved data directory and publishes it as the main store, even
 * when opening failed or the store is read-only.
 */
#include "GameSession.h"

#include "GameReport.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"

GameSession::~GameSession() {
    // Withdraws the main store only if it is still this one; a store published later by someone
    // else stays in place.
    if (&engine::SettingsStore::Main() == &_store) engine::SettingsStore::SetMain(nullptr);
}

void GameSession::OpenSettings(const std::string& dataDirOption) {
    std::string directory = engine::SettingsStore::ResolveDataDirectory(dataDirOption);
    engine::Application::SetDataDirectory(directory);
    if (!_store.Open(directory))
        engine::Log::Error("The settings store in '" + directory + "' cannot be used; nothing will be saved to disk");
    else if (_store.IsReadOnly())
        engine::Log::Error("Progress cannot be saved this session: " + _store.ReadOnlyReason());
    engine::SettingsStore::SetMain(&_store);
}

bool GameSession::WriteReport(const std::string& path, std::string& error) {
    return GameReport::Current().WriteToFile(path, error);
}

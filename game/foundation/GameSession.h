#pragma once
// What the app sets up around the game: the settings store in the data directory (published as the main
// store for the app's lifetime) and the --report summary at exit. Create it before the engine runtime so that
// it outlives every component that may save.
#include <string>

#include "engine/settings/SettingsStore.h"

class GameSession {
public:
    GameSession() = default;
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Opens the settings store in the data directory (`dataDirOption`, or the default one when empty) and
    /// publishes it. A store that cannot be opened is logged; the game then keeps its values in memory only.
    void OpenSettings(const std::string& dataDirOption);
    engine::SettingsStore& Settings() { return _store; }

    /// Writes the current runtime's game report to `path`.
    static bool WriteReport(const std::string& path, std::string& error);

private:
    engine::SettingsStore _store;
};

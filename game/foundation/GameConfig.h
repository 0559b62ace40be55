#pragma once
// The game's own configuration, from content/config/game.json. The save pass phrase can be overridden by the
// environment variable STRANDED_SAVE_PASSPHRASE; it is a secret of the save format and is never logged.
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"

class GameConfig {
public:
    static constexpr const char* FileName = "config/game.json";
    static constexpr const char* PassPhraseVariable = "STRANDED_SAVE_PASSPHRASE";
    static constexpr std::size_t PassPhraseLength = 17;

    /// The save cipher's pass phrase; empty when none valid was configured (the game then does not save).
    std::string savePassPhrase;
    /// Developer switch: nothing is ever written to the save.
    bool preventSaving = false;
    /// Save when the app loses focus.
    bool saveOnFocusLose = true;
    /// Hits show damage numbers.
    bool showDamagePoints = true;

    /// Reads the file and the environment; problems are logged and leave the defaults in place.
    static GameConfig Load();
    /// The same from an already parsed file (`fileName` names it in log lines).
    static GameConfig FromJson(const engine::OrderedJson& file, const std::string& fileName);
    /// Letters, digits and punctuation only (printable ASCII without blanks), not empty.
    static bool IsValidPassPhrase(std::string_view passPhrase);

private:
    void ApplyEnvironment();
};

/*
 * Builds the configuration in layers: member defaults, then the JSON file, then the pass phrase
 * from the environment. The environment comes last on every path, even when the file can't be
 * used, so a valid phrase there wins over the file's. Problems are logged, and a configuration is
 * still returned.
 */
#include "GameConfig.h"

#include <cstdlib>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentReader.h"
#include "engine/log/Log.h"

GameConfig GameConfig::Load() {
    engine::ContentResult file = engine::ContentLoader::LoadJson(FileName);
    GameConfig config;
    if (file.ok) {
        config = FromJson(file.value, FileName);
    } else {
        engine::Log::Error("Game configuration: " + file.error + "; the defaults are used and the game does not save");
        config.ApplyEnvironment();
    }
    return config;
}

GameConfig GameConfig::FromJson(const engine::OrderedJson& file, const std::string& fileName) {
    GameConfig config;
    if (!file.is_object()) {
        engine::Log::Error(fileName + ": expected a JSON object; the defaults are used and the game does not save");
        config.ApplyEnvironment();
        return config;
    }
    engine::ContentReader reader(file, fileName);
    std::string passPhrase = reader.StringRequired("savePassPhrase");
    // An empty phrase takes the other branch and simply stays empty. The length of 17 is asked
    // only of the file's phrase.
    if (!passPhrase.empty() && (passPhrase.size() != PassPhraseLength || !IsValidPassPhrase(passPhrase)))
        reader.AddError("savePassPhrase", "expected 17 letters, digits or punctuation marks");
    else
        config.savePassPhrase = passPhrase;
    config.preventSaving = reader.Bool("preventSaving", config.preventSaving);
    config.saveOnFocusLose = reader.Bool("saveOnFocusLose", config.saveOnFocusLose);
    config.showDamagePoints = reader.Bool("showDamagePoints", config.showDamagePoints);
    // Errors don't discard the object: the fields read so far stay as they are.
    if (!reader.Ok()) reader.LogErrors();
    config.ApplyEnvironment();
    return config;
}

bool GameConfig::IsValidPassPhrase(std::string_view passPhrase) {
    if (passPhrase.empty()) return false;
    // The bounds are the first and last printable ASCII characters after the blank. Bytes beyond
    // ASCII fail whether char is signed (below '!') or unsigned (above '~').
    for (char c : passPhrase)
        if (c < '!' || c > '~') return false;
    return true;
}

void GameConfig::ApplyEnvironment() {
    const char* value = std::getenv(PassPhraseVariable);
    if (value == nullptr || *value == '\0') return;  // empty: not set
    if (IsValidPassPhrase(value)) {
        savePassPhrase = value;
        return;
    }
    engine::Log::Error(std::string(PassPhraseVariable) +
                       " is set but is not a valid pass phrase (letters, digits and punctuation only); it is ignored");
}

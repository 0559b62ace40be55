#pragma once

/// A hero's saved progress.
struct CharacterSavedData {
    int ownedLevel = 0;              ///< 0 = never recruited
    int ownedCharacterCurrency = 0;  ///< hero cards collected and not yet spent

    CharacterSavedData() = default;
    CharacterSavedData(int level, int currency) : ownedLevel(level), ownedCharacterCurrency(currency) {}
    bool operator==(const CharacterSavedData&) const = default;
};

#pragma once

/// Hero rarity; comparisons use the values (higher is rarer).
enum class CharacterRarity : int {
    Common = 0,
    Rare = 1,
    Epic = 2,
    Legendary = 3,
};

inline constexpr int CharacterRarityCount = 4;

constexpr bool IsKnownCharacterRarity(int value) { return value >= 0 && value < CharacterRarityCount; }

#pragma once
#include <array>

#include "heroes/CharacterRarity.h"
#include "heroes/CharacterRarityData.h"

/// One record per rarity, indexed by the rarity's value.
struct CharacterRarities {
    std::array<CharacterRarityData, CharacterRarityCount> characterRarityDatas;

    /// The record of the rarity, or null for a value outside the four.
    const CharacterRarityData* GetRarityData(CharacterRarity rarity) const {
        int i = static_cast<int>(rarity);
        return IsKnownCharacterRarity(i) ? &characterRarityDatas[i] : nullptr;
    }
};

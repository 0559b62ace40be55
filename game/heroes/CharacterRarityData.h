#pragma once
#include <string>

#include "engine/math/Color.h"

/// The look and recruitment weight of one rarity (content: content/heroes.json).
struct CharacterRarityData {
    engine::Color rarityColor = engine::Color::White();            ///< text and accent colour
    engine::Color cardFillBacgroundColor = engine::Color::White();  ///< fill of recruitment cards
    std::string rarityName;
    /// Weight of a card of this rarity in the recruitment roll [Limit: >= 1].
    int pubRecruitWeight = 1;
    // Sprite ids in the UI atlas.
    std::string characterCardBackground;
    std::string newHeroMenuTag;
    std::string selectionButtonBackground;
    std::string trainingCardBackground;
};

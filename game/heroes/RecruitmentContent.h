#pragma once
// The pub's tuning (content/pub.json): roll prices, the multiplier choices, the redeal countdown and the hero
// cards each rarity's card is worth. Read checks the data; CheckRoster checks that the heroes allow a deal.
#include <array>
#include <string>
#include <vector>

#include "engine/json/JsonSerializer.h"
#include "foundation/ResourceAmountPair.h"
#include "heroes/CharacterRarity.h"

class CharacterData;
struct CharacterRarities;

struct RecruitmentContent {
    static constexpr const char* DefaultFile = "pub.json";

    /// Hero cards a dealt card is worth, drawn from [min, max) by its hero's rarity.
    struct CardRange {
        int min = 1;
        int max = 2;
    };

    ResourceAmountPair defaultRequiredResourceToRecruit{CollectableType::Coin, 100};  ///< a roll at x1
    ResourceAmountPair defaultRequiredOneMoreTime{CollectableType::HardCurrencyGem, 10};
    ResourceAmountPair aboveLevel30OneMoreTime{CollectableType::HardCurrencyGem, 20};
    ResourceAmountPair secondRollOneMoreTime{CollectableType::HardCurrencyGem, 30};
    int multiplierOptions = 3;           ///< x1 .. xN [Limit: 1..3]
    float heroSwitchTime = 600.0f;       ///< [Units: game seconds] between two deals [Limit: > 0]
    /// By rarity value: Common 2-9, Rare 10-19, Epic 20-30, Legendary 40-50 (upper bound excluded).
    std::array<CardRange, CharacterRarityCount> cardAmounts{{{2, 9}, {10, 19}, {20, 30}, {40, 50}}};

    static bool Load(RecruitmentContent& out, const std::string& file = DefaultFile);
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, RecruitmentContent& out,
                     std::vector<std::string>& errors);
    /// The deal needs three heroes, one of them Legendary and two Rare or Epic, and every rarity's roll weight at
    /// least 1; false with one error line per missing piece.
    static bool CheckRoster(const std::vector<CharacterData>& heroes, const CharacterRarities& rarities,
                            std::vector<std::string>& errors);
};

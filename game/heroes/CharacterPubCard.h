#pragma once
// One card of the pub's recruitment screen. Only what the pub's save adapter uses is declared here; the pub's
// own work completes it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/json/JsonRecord.h"

class CharacterPubCard : public engine::Component {
public:
    /// The card's deal (also saved): the hero type value and the card's base number of hero cards.
    struct CardData {
        std::int32_t character = 0;
        std::int32_t characterCurrencyAmount = 0;
    };

    engine::Handle<engine::GameObject> cardBack;  ///< shown while the card is face down
    CardData currentCardData;
    int multiplier = 1;

    /// Shows the deal at the given multiplier.
    virtual void SetCard(const CardData& data, int cardMultiplier) {
        currentCardData = data;
        multiplier = cardMultiplier;
        if (engine::GameObject* back = cardBack.Get()) back->SetActive(false);
    }
};
ENGINE_JSON_RECORD(CharacterPubCard::CardData, character, characterCurrencyAmount)

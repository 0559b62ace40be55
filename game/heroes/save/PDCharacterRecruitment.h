#pragma once
// Save record of the pub's recruitment screen.
#include <cstdint>
#include <vector>

#include "heroes/CharacterPubCard.h"

#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDCharacterRecruitment : PersistentSerializedData {
    std::vector<CharacterPubCard::CardData> cards;  ///< one per card, in the menu's card order
    std::int32_t bonusProgress = 0;
    float heroSwitchTimer = 0.0f;  ///< seconds left on the redeal countdown
};
ENGINE_JSON_RECORD(PDCharacterRecruitment, cards, bonusProgress, heroSwitchTimer)

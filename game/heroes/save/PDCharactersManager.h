#pragma once
// Save record of the hero roster and the party.
#include <cstdint>
#include <vector>

#include "foundation/SerializedDictionary.h"
#include "heroes/save/CharacterSavedDataJson.h"
#include "heroes/ECharacterType.h"

#include "engine/json/JsonRecord.h"
#include "foundation/PersistentSerializedData.h"

struct PDCharactersManager : PersistentSerializedData {
    SerializedDictionary<ECharacterType, CharacterSavedData> characterDatas;
    /// The seven party slots (hero types, None = empty).
    std::vector<ECharacterType> chosenCharacters = std::vector<ECharacterType>(7, ECharacterType::None);
    std::int32_t leaderIndex = 0;  ///< the leader's slot; -1 when there is none
    std::int32_t unlockedStatUpgrades = 0;
    std::int32_t unlockedMainUpgrades = 0;
    bool isOnBoardingSequenceFinished = false;
    bool isStoryIntroWatched = false;
};
ENGINE_JSON_RECORD(PDCharactersManager, characterDatas, chosenCharacters, leaderIndex, unlockedStatUpgrades, unlockedMainUpgrades,
                   isOnBoardingSequenceFinished, isStoryIntroWatched)

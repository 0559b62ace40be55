#pragma once
// The one saved game. Its fields, in this order, are the save format (see SaveManager for the cipher).
#include <cstdint>
#include <optional>
#include <vector>

#include "DateTime.h"
#include "LevelData.h"
#include "StringPersistantDataPair.h"
#include "engine/json/JsonRecord.h"
#include "foundation/IAPInGameProductID.h"

class SaveState {
public:
    std::int32_t currentLevelID = 0;             ///< level-progress template; unused by this game
    std::vector<LevelData> savedLevelDatas;      ///< level-progress template; unused by this game
    std::int32_t playedLevelCounter = 0;         ///< level-progress template; unused by this game
    std::int32_t currentPlayerEXP = 0;           ///< written by the player level before each save
    float playedTime = 0.0f;                     ///< seconds played with focus
    std::int64_t savedDate = 0;                  ///< packed date of the last write
    std::int64_t firstLogInTimeToday = 0;        ///< packed date the first-of-the-day rule last fired
    std::int32_t ptEventIndex = 0;               ///< next play-time milestone
    /// Data-set key -> adapter id -> record text. Absent on a first run that never saved.
    std::optional<StringPersistantDataPair> inGamePersistantData;
    std::vector<IAPInGameProductID> purchasedBundles;  ///< non-consumable bundles bought
    bool noAdsPurchased = false;

    DateTime GetSavedDate() const { return DateTime::FromPacked(savedDate); }
    /// Stamps savedDate with the network-adjusted UTC now.
    void SaveDate();
    /// Fires (returns true and stores now) when more than 24 hours have passed since it last fired.
    bool CheckAndSaveFirstLogInTimeToday();
    /// The containers of a new game: an empty persistent-data map, no level records, milestone 0.
    void LoadPreCreatedSaveState();
    /// Brings values read from a stored save into range (each fix is logged). Returns how many were fixed.
    int Sanitize();
};
ENGINE_JSON_RECORD(SaveState, currentLevelID, savedLevelDatas, playedLevelCounter, currentPlayerEXP, playedTime,
                   savedDate, firstLogInTimeToday, ptEventIndex, inGamePersistantData, purchasedBundles,
                   noAdsPurchased)

#pragma once
// One level's play record of the level-progress template; carried in the save, unused by this game.
#include <cstdint>

#include "engine/json/JsonRecord.h"

struct LevelData {
    std::int32_t levelID = 0;
    std::int32_t playedCount = 0;
    bool cantBePlayedMultipleTimes = false;
};
ENGINE_JSON_RECORD(LevelData, levelID, playedCount, cantBePlayedMultipleTimes)

#pragma once
// content/player_level.json: the shape and range of the experience table and the level texts.
#include <string>
#include <vector>

#include "engine/json/JsonSerializer.h"
#include "foundation/Curve.h"

struct PlayerLevelContent {
    /// From the level mapped onto [0, 1] to the share of the range; must rise.
    Curve levelsRequiredEXPCurve = Curve::Linear();
    float firstLevelRequiredEXP = 100.0f;   ///< total experience for the second level [Limit: > 0]
    float lastLevelRequiredEXP = 10000.0f;  ///< total experience for the top level [Limit: > first]
    std::string requiredExpPercentageTextFormat = "{0:P0}";  ///< NumberFormat pattern of the bar's fraction
    std::string levelUpPopUpDescriptionFormat = "You reached level {0}!";  ///< NumberFormat pattern

    /// Reads the file; on an error (logged with file and field) `out` keeps its defaults.
    static bool Load(PlayerLevelContent& out, const std::string& file = "player_level.json");
    /// Also checks that the table built from it rises strictly.
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, PlayerLevelContent& out,
                     std::vector<std::string>& errors);
};

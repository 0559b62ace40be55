#pragma once
// The shared level reward table from content/level_rewards.json: rows of a kind, the level that reaches them
// and a value, in ascending level (checked at load, errors naming the file and field).
#include <string>
#include <vector>

#include "engine/json/JsonSerializer.h"
#include "heroes/LevelRewardData.h"

class LevelRewardsContent {
public:
    static constexpr const char* DefaultFile = "level_rewards.json";

    std::vector<LevelRewardData> rows;

    static bool Read(const engine::OrderedJson& json, const std::string& fileName, LevelRewardsContent& out,
                     std::vector<std::string>& errors);
    static bool Load(LevelRewardsContent& out, const std::string& relativePath = DefaultFile);
};

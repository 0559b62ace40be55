#pragma once
// One milestone reward of a daily or weekly quest set. Only what the set's save form uses is declared here.
#include <cstdint>

class DailyWeeklyReward {
public:
    std::int32_t requiredCurrency = 0;
    bool isClaimed = false;
};

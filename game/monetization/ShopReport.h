#pragma once
// The `shop` section of --report: {"gems", "noAds", "bundlesBought": [...], "pending", "busy",
// "rewardedCounters": [{"name", "usedCount", "maxCount", "resetsAt"}]}.
#include "engine/json/JsonSerializer.h"

class ShopReport {
public:
    static engine::OrderedJson Build();
};

#pragma once
// content/ads.json: the ad facade's settings and the daily cap of every rewarded counter, by counter name.
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonSerializer.h"

struct AdsContent {
    bool autoIntersititial = false;
    bool banner = false;
    float interstitialTimeThreshold = 0.0f;  ///< seconds between automatic interstitials
    float interstitialTimer = 0.0f;          ///< seconds before the first automatic interstitial
    float addToIntersititalTimerAfterRewardedWatched = 0.0f;
    /// Counter name and daily cap, in file order; names are unique.
    std::vector<std::pair<std::string, int>> counters;

    /// The cap of a counter; an unknown name logs an error and gives 0, so its rewarded offer stays closed.
    int MaxCount(const std::string& counter) const;

    /// Reads the file; on an error (logged with file and field) `out` keeps its defaults (no counters).
    static bool Load(AdsContent& out, const std::string& file = "ads.json");
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, AdsContent& out,
                     std::vector<std::string>& errors);
};

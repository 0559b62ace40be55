/*
 * Reads the ad settings into an AdsContent and looks up rewarded-counter caps in it. Load passes
 * Read to ContentFile as the parser. Read fills a local result, noting problems on the reader as
 * it goes, and hands both to ContentFile::Finish with the caller's object. MaxCount then searches
 * the counters that were read.
 */
#include "foundation/AdsContent.h"

#include "engine/content/ContentReader.h"
#include "engine/log/Log.h"
#include "foundation/ContentFile.h"

using engine::ContentLimit;

int AdsContent::MaxCount(const std::string& counter) const {
    for (const auto& [name, cap] : counters)
        if (name == counter) return cap;
    // Read accepts caps from 1 to 1000, so for loaded content a 0 from here can only mean an
    // unknown name.
    engine::Log::Error("ads.json: no daily cap for the rewarded counter \"" + counter + "\"; its offer stays closed");
    return 0;
}

bool AdsContent::Load(AdsContent& out, const std::string& file) {
    return ContentFile::Load(file, "the ad settings", out, &AdsContent::Read);
}

bool AdsContent::Read(const engine::OrderedJson& json, const std::string& fileName, AdsContent& out,
                      std::vector<std::string>& errors) {
    engine::ContentReader r(json, fileName);
    AdsContent result;
    result.autoIntersititial = r.BoolRequired("autoInterstitial");
    result.banner = r.BoolRequired("banner");
    result.interstitialTimeThreshold = r.FloatRequired("interstitialTimeThreshold", ContentLimit::AtLeast(0));
    result.interstitialTimer = r.FloatRequired("interstitialTimer", ContentLimit::AtLeast(0));
    result.addToIntersititalTimerAfterRewardedWatched =
        r.FloatRequired("addToInterstitialTimerAfterRewardedWatched", ContentLimit::AtLeast(0));
    for (engine::ContentReader& counter : r.Array("rewardedCounters")) {
        std::string name = counter.StringRequired("name");
        const int cap = counter.IntRequired("maxCount", ContentLimit::Between(1, 1000));
        // MaxCount returns the first match, so a second entry with the same name would never be
        // reached; it is reported as an error instead.
        for (const auto& [known, knownCap] : result.counters)
            if (known == name) counter.AddError("name", "\"" + name + "\" is named twice");
        counter.RejectUnknownFields();
        result.counters.emplace_back(std::move(name), cap);
    }
    if (result.counters.empty()) r.AddError("rewardedCounters", "needs at least one counter");
    return ContentFile::Finish(r, result, out, errors);
}

/*
 * Holds a set of quests and rewards and converts its changing part to and from a saved form. Quest
 * progress is stored by quest id but reward claims by position, so quests may be reordered between
 * saves while rewards may not.
 */
#pragma once
// One set of daily or weekly quests with its milestones. Only its save form is declared here; the daily and
// weekly quests' own work completes it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "foundation/SerializedDictionary.h"
#include "meta/DailyWeeklyQuest.h"
#include "meta/DailyWeeklyReward.h"

class DailyWeeklyQuestSet {
public:
    /// The set's saved form.
    struct SaveData {
        SerializedDictionary<std::int32_t, DailyWeeklyQuest::SavedData> questData;
        std::int64_t lastTriggeredTime = 0;  ///< packed date
        std::int32_t currentCurrency = 0;
        std::vector<bool> isRewardClaimeds;
    };

    std::vector<DailyWeeklyQuest> quests;
    std::vector<DailyWeeklyReward> rewards;
    std::int64_t lastTriggeredTime = 0;
    std::int32_t currentCurrency = 0;

    // Built from the present quests only, so progress loaded for an id that no longer has a quest
    // is not written again.
    SaveData GetSaveData() const {
        SaveData data;
        data.lastTriggeredTime = lastTriggeredTime;
        data.currentCurrency = currentCurrency;
        for (const DailyWeeklyQuest& quest : quests) data.questData.Set(quest.questId, quest.savedData);
        for (const DailyWeeklyReward& reward : rewards) data.isRewardClaimeds.push_back(reward.isClaimed);
        return data;
    }

    // Expects quests and rewards to be filled already, since it updates existing entries and
    // creates none. A quest without a saved entry keeps its current progress.
    void Load(const SaveData& data) {
        lastTriggeredTime = data.lastTriggeredTime;
        currentCurrency = data.currentCurrency;
        for (DailyWeeklyQuest& quest : quests)
            if (const auto* saved = data.questData.Find(quest.questId)) quest.savedData = *saved;
        // Stops at the shorter list: with 5 rewards and 3 saved flags, the last two rewards keep
        // their current state.
        for (std::size_t i = 0; i < rewards.size() && i < data.isRewardClaimeds.size(); ++i)
            rewards[i].isClaimed = data.isRewardClaimeds[i];
    }
};
ENGINE_JSON_RECORD(DailyWeeklyQuestSet::SaveData, questData, lastTriggeredTime, currentCurrency, isRewardClaimeds)

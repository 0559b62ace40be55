#pragma once
// The main quest chain. Only what its save adapter uses is declared here; the main quest's own work completes it.
#include <cstdint>
#include <vector>

#include "foundation/Singleton.h"
#include "foundation/SerializedDictionary.h"
#include "meta/QuestData.h"

class QuestManager : public Singleton<QuestManager> {
public:
    std::vector<QuestData> quests;

    /// Start-up with a save: every quest whose id is stored takes its stored progress; then InitializeDefault.
    virtual void Initialize(const SerializedDictionary<std::int32_t, QuestData::ProgressData>& saved) {
        for (QuestData& quest : quests)
            if (const auto* progress = saved.Find(quest.questId)) quest.progressData = *progress;
        InitializeDefault();
    }
    /// Start-up of a new game (and the end of Initialize): chooses the current quest.
    virtual void InitializeDefault() { ++defaultSetUps; }

    int defaultSetUps = 0;
};

#pragma once
// The main quest chain's content (content/main_quests.json): the quest kinds with their wordings, the chain in
// order with each quest's kind, target, amount, reward, pan and hints, the hint delay and the pan's settings.
// Props and enemy groups are named by their object names in the areas and found once the world is built.
#include <string>
#include <vector>

#include "engine/json/JsonSerializer.h"
#include "meta/QuestData.h"

class QuestManager;

struct MainQuestContent {
    static constexpr const char* DefaultFile = "main_quests.json";

    struct Entry {
        QuestData quest;
        std::string prop;     ///< object name of the prop (UnlockProp, UpgradeTeamInAcademy)
        std::string spawner;  ///< object name of the one-time enemy group (KillAllEnemiesOnSpawner)
    };

    float handPointerDelay = 20.0f;  ///< [Units: game seconds] [Limit: > 0]
    float claimDelay = 2.0f;         ///< [Units: game seconds] a quest complete on entry [Limit: >= 0]
    float panDuration = 2.5f;        ///< [Units: real seconds] how long a pan holds its target [Limit: > 0]
    float panFov = 55.0f;            ///< [Units: degrees] [Limit: 20..100]
    std::vector<Entry> quests;       ///< chain order

    /// Reads content/<file>; on any error logs it (file and field) and leaves `out` untouched.
    static bool Load(MainQuestContent& out, const std::string& file = DefaultFile);
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, MainQuestContent& out,
                     std::vector<std::string>& errors);
    /// Hands the chain to `manager`. Each quest's prop and enemy group are found by name when the chain first
    /// considers the quest; one that is not in the world is passed by with an error line (its saved progress
    /// stays under its id for a later build).
    void ApplyTo(QuestManager& manager) const;
};

#pragma once
// One quest of the main chain: what it asks (kind, target, amount), what it grants, and its saved progress.
#include <cstdint>
#include <string>
#include <vector>

#include "combat/EEnemyType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/Sprite.h"
#include "foundation/CollectableType.h"
#include "foundation/ResourceAmountPair.h"
#include "meta/QuestTypeAsset.h"

class OneTimeEnemySpawner;
class UnlockableProp;

class QuestData {
public:
    /// The quest's saved progress.
    struct ProgressData {
        std::int32_t progress = 0;
        bool isRewardClaimed = false;
    };
    /// What the panel shows, built on demand.
    struct RuntimeData {
        std::string questText;
        engine::ui::SpritePtr questIcon;  ///< never null: a tick when the target has no icon
    };

    std::int32_t questId = 0;  ///< key of the saved progress; unique within the chain
    QuestTypeAsset questTypeData;
    /// [Limit: >= 1] completes the quest; a spawner quest takes its group's size when it becomes current.
    int requiredAmount = 1;
    CollectableType collectableType = CollectableType::Wood;
    /// The prop to pay (UnlockProp), or whose place an academy quest shows.
    engine::Handle<UnlockableProp> unlockableProp;
    EEnemyType enemyType = EEnemyType::Slimy;
    engine::Handle<OneTimeEnemySpawner> oneTimeEnemySpawner;
    ResourceAmountPair reward;
    ProgressData progressData;
    /// Where the camera pan goes; refreshed by GetQuestRunTimeData and UpdateTargetTransform.
    engine::Handle<engine::Transform> targetTransform;
    bool autoPan = false;
    bool showWithHandPointerWhenNotCompletedForAWhile = false;
    bool showWithHandPointerForClaimReward = false;
    /// Each is active exactly while the quest is complete.
    std::vector<engine::Handle<engine::GameObject>> activateOnComplete;
    /// Object names of the prop and the enemy group, found in the scene when the quest is first considered.
    std::string unlockablePropName;
    std::string oneTimeEnemySpawnerName;

    /// Finds the named prop and enemy group once; false (with one log line) while one of them is not in the
    /// scene, and the chain passes the quest by for this run.
    bool ResolveTargets();

    /// UnlockProp: progress above 0; every other kind: progress reaches the required amount.
    bool IsCompleted() const;
    /// "{progress}/{required}" with the progress capped at the required amount.
    std::string GetProgressText() const;
    /// The panel's text and icon; refreshes the pan target.
    RuntimeData GetQuestRunTimeData();
    /// Re-finds the target of the kinds whose target moves (kills: the nearest pack of the kind; resources: the
    /// nearest node of the type, or the nearest pack for meat).
    void UpdateTargetTransform();
    void RefreshActivateObjects();

private:
    /// The target's display name for the wording.
    std::string TargetName() const;

    bool _targetsLookedUp = false;
    bool _targetsFound = true;
};
ENGINE_JSON_RECORD(QuestData::ProgressData, progress, isRewardClaimed)

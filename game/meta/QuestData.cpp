/*
 * Answers the chain's questions about one quest: whether its targets exist, whether it is
 * complete, and what to show and pan to. QuestManager calls ResolveTargets before it picks a
 * quest, then changes progressData itself; the methods here read that progress. The handles found
 * by ResolveTargets feed the name, icon and pan target. Missing managers, names or icons lead to
 * an empty string, an empty handle or a fallback icon.
 */
#include "meta/QuestData.h"

#include <algorithm>

#include "combat/CombatTypeNames.h"
#include "combat/EnemyManager.h"
#include "combat/OneTimeEnemySpawner.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/CollectableData.h"
#include "foundation/CollectableManager.h"
#include "engine/ui/IconAtlas.h"
#include "world/CostSlot.h"
#include "world/UnlockableProp.h"

namespace {

const EnemyTypeData* EnemyData(EEnemyType type) {
    EnemyManager* enemies = EnemyManager::Instance();
    return enemies != nullptr ? enemies->GetEnemyTypeData(type) : nullptr;
}

// An enemy type without data, or with an empty name in it, still gets a readable label from
// CombatTypeNames.
std::string EnemyName(EEnemyType type) {
    const EnemyTypeData* data = EnemyData(type);
    return data != nullptr && !data->name.empty() ? data->name : CombatTypeNames::Name(type);
}

std::string EnemyIcon(EEnemyType type) {
    const EnemyTypeData* data = EnemyData(type);
    return data != nullptr && !data->icon.empty() ? data->icon : std::string("Attack");
}

} // namespace

namespace {

template <class T>
T* FindByName(const std::string& name) {
    for (T* found : engine::FindObjectsOfType<T>(true))
        if (found->GetGameObject().Name() == name) return found;
    return nullptr;
}

} // namespace

// The first call settles the answer for the life of this object. Called before the world exists,
// it would store false and the quest would stay passed by even after its prop appeared. A handle
// that is already set is kept, and a quest that names no target resolves to true.
bool QuestData::ResolveTargets() {
    if (_targetsLookedUp) return _targetsFound;
    _targetsLookedUp = true;
    if (!unlockablePropName.empty() && !unlockableProp) unlockableProp.Reset(FindByName<UnlockableProp>(unlockablePropName));
    if (!oneTimeEnemySpawnerName.empty() && !oneTimeEnemySpawner)
        oneTimeEnemySpawner.Reset(FindByName<OneTimeEnemySpawner>(oneTimeEnemySpawnerName));
    std::string missing;
    if (!unlockablePropName.empty() && !unlockableProp) missing = "prop \"" + unlockablePropName + "\"";
    if (!oneTimeEnemySpawnerName.empty() && !oneTimeEnemySpawner) missing = "one-time enemy group \"" + oneTimeEnemySpawnerName + "\"";
    _targetsFound = missing.empty();
    if (!_targetsFound)
        engine::Log::Error("main_quests.json: quest " + std::to_string(questId) + ": " + missing +
                           " is not in the world; the chain passes the quest by");
    return _targetsFound;
}

bool QuestData::IsCompleted() const {
    if (questTypeData.IsUnlockQuest()) return progressData.progress > 0;
    return progressData.progress >= requiredAmount;
}

// Stored progress may pass the requirement: at 8 of 10, a gain of 5 stores 13, and the text reads
// "10/10".
std::string QuestData::GetProgressText() const {
    return std::to_string(std::min(progressData.progress, requiredAmount)) + "/" + std::to_string(requiredAmount);
}

std::string QuestData::TargetName() const {
    switch (questTypeData.questType) {
        case QuestType::UnlockProp:
            return unlockableProp ? unlockableProp->PropName() : std::string();
        case QuestType::CollectResources: {
            CollectableManager* catalogue = CollectableManager::Instance();
            const CollectableData* data = catalogue != nullptr ? catalogue->GetCollectableDataFromType(collectableType) : nullptr;
            return data != nullptr ? data->name : std::string();
        }
        case QuestType::KillEnemies: return EnemyName(enemyType);
        case QuestType::KillAllEnemiesOnSpawner:
            return oneTimeEnemySpawner ? EnemyName(oneTimeEnemySpawner->enemyType) : std::string();
        case QuestType::UpgradeTeamInAcademy:
        case QuestType::UpgradeTeamToLevel: return std::string();
    }
    // Reached only when questType holds a value outside the enum's listed kinds.
    return std::string();
}

// Besides building the panel's data this writes targetTransform, so it is not a pure getter. Prop,
// academy and enemy group quests get their pan target here alone, because UpdateTargetTransform
// leaves those kinds untouched.
QuestData::RuntimeData QuestData::GetQuestRunTimeData() {
    RuntimeData data;
    std::string iconName;
    data.questText = questTypeData.GetFormattedText(requiredAmount, TargetName());
    switch (questTypeData.questType) {
        case QuestType::UnlockProp:
        case QuestType::UpgradeTeamInAcademy:
            iconName = unlockableProp ? unlockableProp->PropIcon() : std::string();
            targetTransform.Reset(unlockableProp ? &unlockableProp->GetTransform() : nullptr);
            break;
        case QuestType::CollectResources:
            data.questIcon = CostSlot::IconFor(collectableType);
            UpdateTargetTransform();
            break;
        case QuestType::KillEnemies:
            iconName = EnemyIcon(enemyType);
            UpdateTargetTransform();
            break;
        case QuestType::KillAllEnemiesOnSpawner:
            iconName = oneTimeEnemySpawner ? EnemyIcon(oneTimeEnemySpawner->enemyType) : std::string("Attack");
            targetTransform.Reset(oneTimeEnemySpawner ? &oneTimeEnemySpawner->GetTransform() : nullptr);
            break;
        case QuestType::UpgradeTeamToLevel:
            iconName = "Star";
            targetTransform.Reset();
            break;
    }
    // Names the atlas does not hold fall back to the kind's own icon.
    const engine::ui::SpriteAtlasPtr& atlas = engine::ui::IconAtlas::Shared();
    // Resource quests have already set questIcon and leave iconName empty, so this lookup serves
    // the other kinds.
    if (!data.questIcon && !iconName.empty()) data.questIcon = atlas->Find(iconName);
    const bool fight = questTypeData.questType == QuestType::KillEnemies ||
                       questTypeData.questType == QuestType::KillAllEnemiesOnSpawner;
    // A resource quest for which IconFor gave nothing ends with "Check"; a kill quest whose icon
    // is not in the atlas ends with "Attack".
    if (!data.questIcon) data.questIcon = atlas->Find(fight ? "Attack" : "Check");
    return data;
}

// Called again before each pan, because the nearest pack or node depends on the moment. When the
// manager is absent the handle is cleared, so an outdated target is not kept.
void QuestData::UpdateTargetTransform() {
    if (questTypeData.questType == QuestType::KillEnemies) {
        EnemyManager* enemies = EnemyManager::Instance();
        targetTransform.Reset(enemies != nullptr ? enemies->FindNearestEnemyPackTransform(enemyType) : nullptr);
    } else if (questTypeData.questType == QuestType::CollectResources) {
        // Meat is sought at enemy packs of whatever type, not at a resource provider.
        if (collectableType == CollectableType::Meat) {
            EnemyManager* enemies = EnemyManager::Instance();
            targetTransform.Reset(enemies != nullptr ? enemies->FindNearestAnyEnemyPack() : nullptr);
        } else {
            CollectableManager* catalogue = CollectableManager::Instance();
            targetTransform.Reset(catalogue != nullptr ? catalogue->FindNearestResourceProvider(collectableType) : nullptr);
        }
    }
}

// Sets the objects both ways, so an incomplete quest also switches off objects the scene left
// active. Handles whose object is gone are skipped.
void QuestData::RefreshActivateObjects() {
    const bool complete = IsCompleted();
    for (const auto& handle : activateOnComplete)
        if (engine::GameObject* object = handle.Get()) object->SetActive(complete);
}

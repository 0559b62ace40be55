/*
 * Raises the storage capacity by adding modifiers to one capacity stat, each identified by its
 * source. Rewarded increases share a single modifier whose source is this component, while a
 * storage building brings its own source. Changes to the stat are followed by a wallet refresh, so
 * that the display shows the new capacity.
 */
#include "world/CollectableStorageManager.h"

#include "engine/core/GameObject.h"
#include "foundation/ResourceManager.h"
#include "foundation/IRewardedUseCounter.h"

using Kelvo::StatsController::StatModifier;
using Kelvo::StatsController::StatModifierType;
using Kelvo::StatsController::StatType;

namespace {
void RefreshWallet() {
    if (ResourceManager* wallet = ResourceManager::Instance()) wallet->UpdateUI();
}
} // namespace

// The handle holds a plain component, so the interface is recovered by a cast; the result is null
// when the object has no counter.
IRewardedUseCounter* CollectableStorageManager::RewardedCounterDataController() const {
    return dynamic_cast<IRewardedUseCounter*>(_rewardedCounterDataController.Get());
}

void CollectableStorageManager::Initialize(const PDCollectableStorage* saveData) {
    _rewardedCounterDataController.Reset(dynamic_cast<engine::Component*>(GetComponent<IRewardedUseCounter>()));
    if (saveData != nullptr) {
        SetCurrentRewardedIncraseCount(saveData->increasedRewardedCount);
        return;
    }
    // A new game: no rewarded increase, and no rewarded modifier until the first one (one left from an earlier
    // game of this run goes).
    currentRewardedIncreaseCount = 0;
    if (collectLimitStat.RemoveAllModifiersFromSource(this)) RefreshWallet();
}

// The modifier holds the total, not one step: with 25 per increase, going from 2 to 3 changes 50
// into 75. Changing the existing modifier comes first, and one is added if there was none to
// change.
void CollectableStorageManager::SetCurrentRewardedIncraseCount(int newCount) {
    currentRewardedIncreaseCount = newCount;
    StatModifier modifier(StatType::ResourceCollectLimit, StatModifierType::Addition,
                          static_cast<float>(newCount * rewardedStorageIncreaseAmount), this);
    if (!collectLimitStat.ChangeStatModifierValue(modifier)) collectLimitStat.AddStatModifier(modifier, true);
    RefreshWallet();
}

// The source is the building's identity for the stat, so two buildings need different pointers for
// both to count.
void CollectableStorageManager::AddBuiltStorageBuilding(const void* source) {
    StatModifier modifier(StatType::ResourceCollectLimit, StatModifierType::Addition,
                          static_cast<float>(buildingStorageIncreaseAmount), source);
    // Replaced by source: a building announced twice (a completion raised again) must not stack.
    if (!collectLimitStat.ChangeStatModifierValue(modifier)) collectLimitStat.AddStatModifier(modifier, true);
    RefreshWallet();
}

void CollectableStorageManager::InreaseRewardedStorage() {
    // Checked before the counter, so a request at the limit does not use up a rewarded use. With a
    // limit of 5, the call at count 4 is the last to go through.
    if (currentRewardedIncreaseCount >= rewardedIncreaseCountLimit) return;
    if (IRewardedUseCounter* counter = RewardedCounterDataController()) counter->IncreaseUse();
    SetCurrentRewardedIncraseCount(currentRewardedIncreaseCount + 1);
}

/*
 * Keeps the amount held of each resource type in one map and tells widgets and listeners when it
 * changes. LoadCurrentResources fills the map at the start, AddResource raises amounts, and the
 * two single-type take methods lower them through SetAmountAndRefresh. Both UpdateUI overloads
 * push amounts to the catalogue's widgets and then raise OnResourcesUpdated.
 */
#include "foundation/ResourceManager.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "foundation/CollectableManager.h"

namespace {

std::string TypeText(CollectableType type) { return std::to_string(static_cast<int>(type)); }

/// The storage capacity as a whole number, or false when there is no storage to cap by.
bool TryGetStorageLimit(int& limit) {
    CollectableManager* catalogue = CollectableManager::Instance();
    if (catalogue == nullptr || catalogue->storageManager.Get() == nullptr) return false;
    limit = engine::Mathf::SaturateToInt(catalogue->storageManager->collectLimitStat.Value());
    // A negative limit would otherwise be stored as the amount when a capped type gets its first
    // entry.
    if (limit < 0) limit = 0;
    return true;
}

} // namespace

// The two flags work separately: updateUI controls the widget refresh and the per-type event,
// while isGathered turns on the storage cap and the general gain event. Grants that are not
// gathered may therefore go above the limit.
void ResourceManager::AddResource(CollectableType resourceType, int amount, bool updateUI, bool isGathered) {
    if (!IsKnownCollectableType(static_cast<int>(resourceType))) {
        engine::Log::Error("ResourceManager: unknown resource type " + TypeText(resourceType) + " is not added");
        return;
    }
    if (amount < 0) {
        engine::Log::Error("ResourceManager: a negative amount (" + std::to_string(amount) + ") of type " +
                           TypeText(resourceType) + " is not added");
        return;
    }
    bool useCollectLimit = false;
    if (CollectableManager* catalogue = CollectableManager::Instance()) {
        if (const CollectableData* data = catalogue->GetCollectableDataFromType(resourceType)) {
            useCollectLimit = data->useCollectLimit;
        }
    }
    int limit = 0;
    bool capped = isGathered && useCollectLimit && TryGetStorageLimit(limit);

    auto it = _resources.find(resourceType);
    if (it != _resources.end()) {
        int current = it->second;
        // With a limit of 100 and 95 held, gathering 10 is cut to 5. With 120 held the difference
        // is -20, so the method returns and the surplus stays. The sum is 64-bit because two large
        // ints could overflow.
        if (capped && static_cast<int64_t>(current) + amount > limit) {
            amount = limit - current;
            if (amount < 1) return;  // full: nothing changes and nothing is announced
        }
        it->second = engine::Mathf::AddSaturated(current, amount);
    } else {
        if (capped && amount > limit) amount = limit;
        _resources.emplace(resourceType, amount);
    }

    if (updateUI) {
        UpdateUI(resourceType);
        // Raised after the map and widget are updated, with the amount left after the cap (5 in
        // the example above), not the amount asked for.
        OnResourceGained.Raise(resourceType, amount);
    }
    if (isGathered) OnAnyResourceGained.Raise();
}

// Takes what there is: asking for 50 with 30 held takes 30, leaves 0 and returns 30. Refusing
// amounts of 0 or less keeps a negative request from increasing the holding.
int ResourceManager::TryTakeResources(CollectableType resourceType, int amount, bool updateUI) {
    auto it = _resources.find(resourceType);
    if (it == _resources.end() || it->second == 0 || amount <= 0) return 0;
    int held = it->second;
    int taken = held < amount ? held : amount;
    SetAmountAndRefresh(resourceType, held - taken, updateUI);
    return taken;
}

int ResourceManager::TryTakeResources(const ResourceAmountPair& neededResources) {
    return TryTakeResources(neededResources.collectableType, neededResources.amount, true);
}

// Takes from one type per call, the first in the list that is held at all. With no wood and 3
// coins, needs of 20 wood and 5 coins and an amount of 10, it asks for min(5, 10) = 5 coins and
// gets 3.
void ResourceManager::TryTakeResources(const std::vector<ResourceAmountPair>& neededResources, int amount,
                                       int& takenResources, CollectableType& collectedType, bool updateUI) {
    for (const ResourceAmountPair& pair : neededResources) {
        auto it = _resources.find(pair.collectableType);
        if (it == _resources.end() || it->second <= 0) continue;
        collectedType = pair.collectableType;
        takenResources = TryTakeResources(pair.collectableType, pair.amount < amount ? pair.amount : amount, updateUI);
        return;
    }
    // No listed type is held; -1 is not a real type, so callers must check for it before using
    // collectedType.
    collectedType = static_cast<CollectableType>(-1);
    takenResources = 0;
}

// All or nothing, unlike TryTakeResources: a shortfall changes nothing and returns -1. An empty
// holding also gives -1, even for an amount of 0.
int ResourceManager::TakeResourceIfAvailable(CollectableType resourceType, int amount, bool updateUI) {
    auto it = _resources.find(resourceType);
    if (it == _resources.end() || it->second == 0 || it->second < amount || amount < 0) return -1;
    SetAmountAndRefresh(resourceType, it->second - amount, updateUI);
    return amount;
}

// Drains types in the map's iteration order. Losing 40 from holdings of 30 and then 50 leaves 0
// and 40; a loss above the total empties everything and the rest is dropped. Entries stay in the
// map at 0, and one refresh at the end covers them all.
void ResourceManager::LoseAnyResources(int amount) {
    int remaining = amount;
    for (auto& [type, held] : _resources) {
        if (remaining <= 0) break;
        if (held >= remaining) {
            held -= remaining;
            remaining = 0;
            break;
        }
        remaining -= held;
        held = 0;
    }
    UpdateUI();
}

bool ResourceManager::HasEnoughResource(CollectableType resourceType, int amount) const {
    // A zero cost is affordable even for a type that has no entry.
    if (amount == 0) return true;
    auto it = _resources.find(resourceType);
    return it != _resources.end() && it->second >= amount;
}

bool ResourceManager::HasEnoughResource(const ResourceAmountPair& pair) const {
    return HasEnoughResource(pair.collectableType, pair.amount);
}

bool ResourceManager::HasEnoughResource(const ResourceAmountPair* pair) const {
    return pair != nullptr && HasEnoughResource(*pair);
}

engine::Color ResourceManager::CheckIfHasEnoughResourceAndReturnColor(CollectableType resourceType, int amount) const {
    return HasEnoughResource(resourceType, amount) ? resourceTakerHasEnoughTextColor : resourceTakerNotEnoughTextColor;
}

// Returns -1 for a type with no entry, which differs from 0 for a known type that has run out.
int ResourceManager::GetResourceAmount(CollectableType collectableType) const {
    auto it = _resources.find(collectableType);
    return it == _resources.end() ? -1 : it->second;
}

void ResourceManager::UpdateUI(CollectableType certainType) {
    CollectableManager* catalogue = CollectableManager::Instance();
    auto it = _resources.find(certainType);
    if (catalogue != nullptr && it != _resources.end()) {
        if (const CollectableData* data = catalogue->GetCollectableDataFromType(certainType)) data->SetUI(it->second);
    }
    OnResourcesUpdated.Raise();
}

void ResourceManager::UpdateUI() {
    if (CollectableManager* catalogue = CollectableManager::Instance()) {
        for (const auto& [type, amount] : _resources) {
            if (const CollectableData* data = catalogue->GetCollectableDataFromType(type)) data->SetUI(amount);
        }
    }
    OnResourcesUpdated.Raise();
}

// Types at 0 are included, so a fully spent wallet still gives a non-empty list, and loading that
// list does not hand out the start amounts again.
std::vector<ResourceAmountPair> ResourceManager::GetCurrentResourceData() const {
    std::vector<ResourceAmountPair> out;
    out.reserve(_resources.size());
    for (const auto& [type, amount] : _resources) out.emplace_back(type, amount);
    return out;
}

// Expects an empty wallet: try_emplace keeps existing amounts and the saved ones are added on top
// of them.
void ResourceManager::LoadCurrentResources(const std::vector<ResourceAmountPair>* resources) {
    CollectableManager* catalogue = CollectableManager::Instance();
    if (catalogue != nullptr) {
        for (const CollectableData& data : catalogue->collectableDatas) _resources.try_emplace(data.collectableType, 0);
    } else {
        engine::Log::Error("ResourceManager: no resource catalogue in the scene; the wallet starts empty");
    }
    if (resources != nullptr && !resources->empty()) {
        // Passing false for isGathered lets saved amounts above the storage limit survive, and
        // false for updateUI leaves the refresh to the single UpdateUI below.
        for (const ResourceAmountPair& pair : *resources) AddResource(pair.collectableType, pair.amount, false, false);
    } else if (catalogue != nullptr) {
        for (const CollectableData& data : catalogue->collectableDatas) _resources[data.collectableType] = data.startAmount;
    }
    UpdateUI();
}

void ResourceManager::SetAmountAndRefresh(CollectableType type, int amount, bool updateUI) {
    _resources[type] = amount;
    if (updateUI) UpdateUI(type);
}

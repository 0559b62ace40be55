/*
 * Pays a cost out of the wallet in growing steps and tracks what is left. Initialisation checks
 * the saved remainder against the full cost; after that Update runs TakeOnce on each tick while
 * taking is on. A take reduces or erases one entry of neededResources, refreshes the board through
 * OnUpdated and, when the list has become empty, ends in SetCompleted. An empty list therefore
 * means paid, which is why entries are erased and not left at zero. A cost found paid at load
 * completes without the first-time event.
 */
#include "world/ResourceTaker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/CollectableManager.h"
#include "foundation/FoundationTypeNames.h"
#include "foundation/ResourceManager.h"
#include "heroes/CharactersManager.h"
#include "world/CollectableModelPools.h"

std::vector<ResourceAmountPair> ResourceTaker::CheckedRemaining(const std::vector<ResourceAmountPair>& fullCost,
                                                                const std::vector<ResourceAmountPair>& remaining,
                                                                std::vector<std::string>& problems) {
    std::vector<ResourceAmountPair> checked;
    // Entries keep the order in which their types first appear; a later duplicate is folded into
    // the earlier entry.
    for (const ResourceAmountPair& entry : remaining) {
        const std::string name = FoundationTypeNames::CollectableTypeName(entry.collectableType);
        auto cost = std::find_if(fullCost.begin(), fullCost.end(),
                                 [&](const ResourceAmountPair& c) { return c.collectableType == entry.collectableType; });
        if (cost == fullCost.end()) {
            problems.push_back(name + " is not part of the cost; dropped");
            continue;
        }
        if (entry.amount <= 0) {
            problems.push_back(name + " has " + std::to_string(entry.amount) + " left; dropped");
            continue;
        }
        auto known = std::find_if(checked.begin(), checked.end(), [&](const ResourceAmountPair& c) {
            return c.collectableType == entry.collectableType;
        });
        int amount = entry.amount;
        if (known != checked.end()) {
            problems.push_back(name + " is listed twice; merged");
            // Compares by subtraction so that two large saved amounts cannot overflow when added.
            // With a cost of 10, 7 known and 5 more, 7 > 10 - 5 gives the cost, 10; with 3 known
            // and 4 more, 3 > 6 fails and the sum 7 is kept. A merged amount is thus within the
            // cost already and does not reach the cut below.
            amount = known->amount > cost->amount - amount ? cost->amount : known->amount + amount;
        }
        if (amount > cost->amount) {
            problems.push_back(name + " has " + std::to_string(amount) +
                               " left of a cost of " + std::to_string(cost->amount) + "; cut to the cost");
            amount = cost->amount;
        }
        if (known != checked.end()) known->amount = amount;
        else checked.emplace_back(entry.collectableType, amount);
    }
    return checked;
}

std::vector<ResourceAmountPair> ResourceTaker::CheckRemaining(const std::vector<ResourceAmountPair>& remaining) const {
    std::vector<std::string> problems;
    std::vector<ResourceAmountPair> checked = CheckedRemaining(FullCost(), remaining, problems);
    for (const std::string& problem : problems)
        engine::Log::Warning("Saved cost of " + GetGameObject().Name() + ": " + problem);
    return checked;
}

void ResourceTaker::SetNeededResourcesAndInitialize(std::vector<ResourceAmountPair> remaining) {
    // A second initialisation keeps the cost it first took.
    std::vector<ResourceAmountPair> fullCost = FullCost();
    // Must run before _initialized is set: from then on FullCost reads orgNeededResources, which
    // is still empty on the first call, and every saved entry would be dropped as not part of the
    // cost.
    std::vector<ResourceAmountPair> checked = CheckRemaining(remaining);
    _initialized = true;
    orgNeededResources = fullCost;
    neededResources = std::move(checked);
    OnUpdated();
    if (neededResources.empty()) {
        _isCompleted = true;
        // Calls the hook directly and not SetCompleted, with animate false, so that loading a paid
        // cost restores the finished state without an animation.
        OnCompleted(false);
    } else {
        _isCompleted = false;
    }
}

// _takenIndex is not reset when taking stops, so a payment resumed later goes on with the larger
// steps. If the wallet holds enough, a single entry of 20 is paid in six takes: 1, 2, 3, 4, 5 and
// then the last 5, although the sixth asks for 6.
int ResourceTaker::CalculateTakeCount() const { return std::min(_takenIndex + 1, MaxTakeCount); }

int ResourceTaker::RemainingAmount(CollectableType type) const {
    for (const ResourceAmountPair& entry : neededResources)
        if (entry.collectableType == type) return entry.amount;
    return 0;
}

void ResourceTaker::Update() {
    // The ticker is not advanced while taking is off, and a frame makes one take at most, however
    // long it was.
    if (!_isTaking || _isCompleted) return;
    if (takeFrequencyTicker.Tick(engine::Time::DeltaTime())) TakeOnce();
}

bool ResourceTaker::TakeOnce() {
    ResourceManager* wallet = ResourceManager::Instance();
    if (_isCompleted || wallet == nullptr || neededResources.empty()) {
        _isTaking = false;
        return false;
    }
    int step = CalculateTakeCount();
    int taken = 0;
    CollectableType type = CollectableType::Wood;
    wallet->TryTakeResources(neededResources, step, taken, type, true);
    // An unaffordable remainder switches taking off, so a later gain in the wallet does not resume
    // the payment by itself; StartTaking has to be called again.
    if (taken <= 0) {
        _isTaking = false;
        return false;
    }
    LaunchTakenModel(type, takePoint ? *takePoint : GetTransform());
    auto entry = std::find_if(neededResources.begin(), neededResources.end(),
                              [&](const ResourceAmountPair& e) { return e.collectableType == type; });
    if (entry != neededResources.end()) {
        // The wallet never gives more than the entry asked for.
        if (taken >= entry->amount) neededResources.erase(entry);
        else entry->amount -= taken;
    }
    // The board is refreshed before completion, so it already shows the empty cost when
    // OnCompleted runs. _takenIndex goes up last, so both hooks still see the count without this
    // take.
    OnUpdated();
    if (neededResources.empty()) SetCompleted(true);
    ++_takenIndex;
    return true;
}

void ResourceTaker::LaunchTakenModel(CollectableType type, engine::Transform& target) const {
    // One model per take whatever the amount; it only shows the payment (the units are already taken).
    CollectableModelPools* pools = CollectableModelPools::Instance();
    // Without pools just the visual is lost; the take itself stands.
    if (pools == nullptr) return;
    const CharactersManager* squad = party ? party.Get() : CharactersManager::Instance();
    // Without an initialised squad the model starts from this object instead.
    engine::Vector3 mid = squad != nullptr && squad->IsInitialized() ? squad->CharactersMidPoint() : GetTransform().Position();
    const CollectableManager* catalogue = CollectableManager::Instance();
    pools->LaunchPayment(type, mid + engine::Vector3(0.0f, 1.0f, 0.0f), mid, target,
                         catalogue != nullptr ? &catalogue->resourceTakerCollectableMovementData : nullptr);
}

void ResourceTaker::SetCompleted(bool animate) {
    // Both flags change before the hook and the event, so their handlers see a completed taker
    // that is no longer taking. There is no check for a repeated call here: TakeOnce and
    // ForceComplete test _isCompleted first, and another caller has to do the same to avoid a
    // second event.
    _isCompleted = true;
    _isTaking = false;
    OnCompleted(animate);
    if (animate) OnCompletedForFirstTime.Raise();
}

void ResourceTaker::ForceComplete() {
    // Paying what is paid would raise the first-time effects again (a second puff, menu or modifier).
    if (_isCompleted) return;
    // The remainder is cleared without touching the wallet, so the units left are not charged.
    neededResources.clear();
    OnUpdated();
    SetCompleted(true);
}

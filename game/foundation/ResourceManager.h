#pragma once
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "foundation/ResourceAmountPair.h"
#include "foundation/Singleton.h"
#include "foundation/FlyingResourceIconAnimator.h"

/// The wallet: how much of each resource type the player holds. Gathered resources of capped types
/// stop at the storage capacity; bought and rewarded ones are never capped. Amounts never go below 0
/// and saturate at the largest int.
class ResourceManager : public Singleton<ResourceManager> {
public:
    /// Raised whenever a widget was refreshed (hero upgrade menu, price buttons).
    engine::Event<> OnResourcesUpdated;
    /// The reward-icon animator that other parts reach through the wallet.
    engine::Handle<FlyingResourceIconAnimator> iconAnimator;
    /// A type and the amount actually added (raised by adds that refresh the display).
    engine::Event<CollectableType, int> OnResourceGained;
    /// Raised for gathered resources only.
    engine::Event<> OnAnyResourceGained;
    engine::Color resourceTakerHasEnoughTextColor = engine::Color::White();
    engine::Color resourceTakerNotEnoughTextColor = engine::Color::Red();

    /// Amounts by type, in ascending type order.
    const std::map<CollectableType, int>& Resources() const { return _resources; }

    /// Adds `amount`. Gathered amounts of a capped type are cut to what the storage still holds; when
    /// nothing fits, nothing changes and no event is raised. With updateUI the widget is refreshed and
    /// OnResourceGained raised with the amount added; gathered adds also raise OnAnyResourceGained.
    /// Unknown types and negative amounts are refused with a log line.
    void AddResource(CollectableType resourceType, int amount, bool updateUI, bool isGathered);
    /// Takes up to `amount`; returns what was taken (0 when none is held). No event.
    int TryTakeResources(CollectableType resourceType, int amount, bool updateUI);
    int TryTakeResources(const ResourceAmountPair& neededResources);
    /// Takes from the first listed type the wallet holds any of, at most min(its amount, `amount`);
    /// reports what was taken and of which type (type -1 and 0 when no entry qualifies).
    void TryTakeResources(const std::vector<ResourceAmountPair>& neededResources, int amount, int& takenResources,
                          CollectableType& collectedType, bool updateUI);
    /// All or nothing: returns `amount`, or -1 (changing nothing) when less is held or none at all.
    int TakeResourceIfAvailable(CollectableType resourceType, int amount, bool updateUI);
    /// Takes `amount` units from the types in ascending type order.
    void LoseAnyResources(int amount);
    /// True for 0, or when the type is held at least `amount` times.
    bool HasEnoughResource(CollectableType resourceType, int amount) const;
    bool HasEnoughResource(const ResourceAmountPair& pair) const;
    /// False for no pair.
    bool HasEnoughResource(const ResourceAmountPair* pair) const;
    engine::Color CheckIfHasEnoughResourceAndReturnColor(CollectableType resourceType, int amount) const;
    /// The amount held, or -1 for a type without an entry.
    int GetResourceAmount(CollectableType collectableType) const;
    /// Refreshes that type's widget, then raises OnResourcesUpdated.
    void UpdateUI(CollectableType certainType);
    /// Refreshes every type's widget in type order, then raises OnResourcesUpdated once.
    void UpdateUI();

    /// The saved form: one pair per entry, in ascending type order.
    std::vector<ResourceAmountPair> GetCurrentResourceData() const;
    /// Every catalogue type gets an entry; a saved list (present and not empty) is added on top,
    /// uncapped and without events; no record (null) or an empty one gives every type its start
    /// amount. The widgets are refreshed once at the end.
    void LoadCurrentResources(const std::vector<ResourceAmountPair>* resources);

private:
    void SetAmountAndRefresh(CollectableType type, int amount, bool updateUI);

    std::map<CollectableType, int> _resources;
};

#pragma once
// Takes a cost from the wallet a few units at a time: while taking, every tick of the ticker takes from
// the first remaining entry the wallet holds any of, 1 unit on the first take, one more on each take up
// to 10. Each take sends one resource model from the squad to the take point. Once nothing remains the
// cost is paid and the taker completes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "foundation/ResourceAmountPair.h"
#include "foundation/Ticker.h"

class CharactersManager;

class ResourceTaker : public engine::Component {
public:
    static constexpr int MaxTakeCount = 10;

    /// Copies of the full cost, from initialisation on.
    std::vector<ResourceAmountPair> orgNeededResources;
    /// Before initialisation the full cost; afterwards what is still to be paid (the saved list).
    std::vector<ResourceAmountPair> neededResources;
    Ticker takeFrequencyTicker{0.1f};
    /// Where paid models fly; this object when none.
    engine::Handle<engine::Transform> takePoint;
    /// The squad whose mid point the paid models start from (the roster when none).
    engine::Handle<CharactersManager> party;
    /// Raised only when the cost becomes paid in play (or is forced), never at load.
    engine::Event<> OnCompletedForFirstTime;

    /// Once at start-up, with the saved remaining list (the full cost for a new game). The list is checked
    /// against the full cost first: unknown types are dropped and amounts cut to the cost (logged).
    virtual void SetNeededResourcesAndInitialize(std::vector<ResourceAmountPair> remaining);
    /// The board refresh after every change.
    virtual void OnUpdated() {}
    virtual void OnCompleted(bool /*animate*/) {}

    void StartTaking() { _isTaking = true; }
    void StopTaking() { _isTaking = false; }
    /// Pays the rest at once (nothing when already paid).
    void ForceComplete();
    void SetCompleted(bool animate);
    void SetUncomplete() { _isCompleted = false; }
    /// The units the next take asks for: successful takes so far + 1, at most 10.
    int CalculateTakeCount() const;
    /// One take from the wallet, as a tick does it; false (and taking stops) when nothing was taken.
    bool TakeOnce();

    bool IsCompleted() const { return _isCompleted; }
    bool IsTaking() const { return _isTaking; }
    bool IsInitialized() const { return _initialized; }
    int TakenIndex() const { return _takenIndex; }
    /// The remaining amount of a type (0 when paid or not in the cost).
    int RemainingAmount(CollectableType type) const;

    /// `remaining` made safe against `fullCost`: entries of types outside it are dropped, amounts above
    /// it are cut to it, repeated types are merged and non-positive amounts dropped. `problems` gets one
    /// line per change.
    static std::vector<ResourceAmountPair> CheckedRemaining(const std::vector<ResourceAmountPair>& fullCost,
                                                            const std::vector<ResourceAmountPair>& remaining,
                                                            std::vector<std::string>& problems);

protected:
    void Update() override;
    /// The full cost: the list set before initialisation, or the copies taken by it.
    const std::vector<ResourceAmountPair>& FullCost() const { return _initialized ? orgNeededResources : neededResources; }
    /// CheckedRemaining against FullCost, each change logged with this object's name.
    std::vector<ResourceAmountPair> CheckRemaining(const std::vector<ResourceAmountPair>& remaining) const;

private:
    /// One model of the taken type from its pool, from just above the squad's mid point to the take point.
    void LaunchTakenModel(CollectableType type, engine::Transform& target) const;

    bool _isCompleted = false;
    bool _isTaking = false;
    bool _initialized = false;
    int _takenIndex = 0;
};

#pragma once
// What a rewarded button needs from the daily counter of rewarded views beside it
// (RewardedCounterDataController implements it; tests record through it).

class IRewardedUseCounter {
public:
    virtual ~IRewardedUseCounter() = default;
    /// Records one rewarded view.
    virtual void IncreaseUse() = 0;
};

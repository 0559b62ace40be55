#pragma once
// What the world's rewarded buttons need from the daily counter of rewarded views beside them (the ad
// facade's counter implements it).

class IRewardedUseCounter {
public:
    virtual ~IRewardedUseCounter() = default;
    /// Records one rewarded view.
    virtual void IncreaseUse() = 0;
};

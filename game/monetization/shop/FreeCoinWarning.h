#pragma once
// The reminder badge on the shop's HUD button: shown while a daily coin claim is left, and again when the coin
// counter refreshes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/CollectableType.h"
#include "foundation/IAPInGameProductID.h"

class DailyRewardedCounter;

class FreeCoinWarning : public engine::Component {
public:
    engine::Handle<DailyRewardedCounter> dailyRewardedCounter;
    engine::Handle<engine::GameObject> rewardReadyReminder;

    /// Shows the badge when a claim is left today.
    void Refresh();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Show(bool shown);
};

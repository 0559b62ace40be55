#pragma once
// The widget beside a rewarded button: the uses left ("used/max") and the countdown to the counter's refresh,
// over the RewardedCounterDataController on the same object. The countdown runs while the widget is enabled
// and refreshes the counter at the first UTC midnight after its period began; the day rule refreshes it once
// 24 hours have passed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class RewardedCounterDataController;

class DailyRewardedCounter : public engine::Component {
public:
    /// The countdown label, shown while a period runs.
    engine::Handle<engine::ui::Text> counterText;
    /// Editor setting: show the uses label.
    bool doUseRewardedLeftText = false;
    engine::Handle<engine::ui::Text> rewardedLeftText;
    /// Raised when the countdown reaches the refresh moment.
    engine::Event<> timeUp;

    /// Records one use.
    void RewardedClicked();
    /// Whether a use is left (without the day rule).
    bool IsRewardAvailable();
    /// The uses of the period, after the day rule.
    int GetCurrentCount();
    void ResetUseCount();

    /// The companion counter (fetched from this object when missing; null without one).
    RewardedCounterDataController* DataController();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckIfDayPassed();
    void Refresh();
    void RefreshUsesText();
    void ShowCounterText(bool shown);
    void RestartCountdown();
    void StopCountdown();
    engine::Routine TextCoroutine();

    engine::Handle<RewardedCounterDataController> _dataController;
    engine::RoutineHandle _textMeshCor;
    bool _subscribed = false;
};

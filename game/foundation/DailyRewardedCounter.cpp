/*
 * Drives the labels and the countdown routine of a use counter whose numbers live in the companion
 * data controller. Enabling runs Refresh, which applies the day rule first and then starts or
 * stops the countdown; the first use of a period starts it as well. When the countdown ends, the
 * routine resets the numbers and raises timeUp. DataController also subscribes to the companion's
 * initialized event, so numbers that arrive late pass through the same rules.
 */
#include "foundation/DailyRewardedCounter.h"

#include "engine/core/GameObject.h"
#include "foundation/OnlineTimeManager.h"
#include "foundation/RewardedCounterDataController.h"

RewardedCounterDataController* DailyRewardedCounter::DataController() {
    if (RewardedCounterDataController* counter = _dataController.Get()) return counter;
    _dataController.Reset(GetComponent<RewardedCounterDataController>());
    RewardedCounterDataController* counter = _dataController.Get();
    // The handle can be fetched more than once, so the flag keeps a second handler from being
    // added.
    if (counter != nullptr && !_subscribed) {
        _subscribed = true;
        // Saved numbers arrive after the first enable: apply the day rule and the countdown to them then.
        counter->initialized.Subscribe(*this, [this] {
            if (IsActiveAndEnabled()) Refresh();
            else CheckIfDayPassed();
        });
    }
    return counter;
}

void DailyRewardedCounter::OnCreate() {
    DataController();
    CheckIfDayPassed();
    if (doUseRewardedLeftText) {
        if (engine::ui::Text* text = rewardedLeftText.Get()) text->SetEnabled(true);
        RefreshUsesText();
    }
}

void DailyRewardedCounter::OnEnable() { Refresh(); }

void DailyRewardedCounter::OnDisable() { StopCountdown(); }

void DailyRewardedCounter::Refresh() {
    CheckIfDayPassed();
    RewardedCounterDataController* counter = DataController();
    // A count other than 0 marks a running period; before the first use there is nothing to count
    // down.
    const bool running = counter != nullptr && counter->usedCount != 0;
    ShowCounterText(running);
    if (doUseRewardedLeftText) RefreshUsesText();
    if (running) RestartCountdown();
    else StopCountdown();
}

void DailyRewardedCounter::RewardedClicked() {
    RewardedCounterDataController* counter = DataController();
    if (counter == nullptr) return;
    // The first use opens the period, so its start is stamped before the countdown begins. Later
    // uses leave the start alone and do not lengthen the period.
    if (counter->usedCount == 0) {
        ShowCounterText(true);
        counter->UpdateCountStartTime();
        StopCountdown();
        // On an inactive object the countdown waits for the next OnEnable, where Refresh starts it
        // if the count is still above 0.
        if (GetGameObject().ActiveInHierarchy()) RestartCountdown();
    }
    ++counter->usedCount;
    if (doUseRewardedLeftText) RefreshUsesText();
}

bool DailyRewardedCounter::IsRewardAvailable() {
    RewardedCounterDataController* counter = DataController();
    return counter != nullptr && counter->IsRewardedAvailable();
}

int DailyRewardedCounter::GetCurrentCount() {
    CheckIfDayPassed();
    RewardedCounterDataController* counter = DataController();
    return counter != nullptr ? counter->usedCount : 0;
}

void DailyRewardedCounter::ResetUseCount() {
    if (RewardedCounterDataController* counter = DataController()) counter->usedCount = 0;
}

void DailyRewardedCounter::CheckIfDayPassed() {
    RewardedCounterDataController* counter = DataController();
    if (counter == nullptr) return;
    const double elapsed = OnlineTimeManager::InterpolatedUtcNow().SecondsSince(counter->countStartTime);
    // The limit itself counts: 86400 s since the start resets the values, 86399 s does not.
    if (elapsed >= 24.0 * 3600.0) counter->ResetValues();
}

void DailyRewardedCounter::RefreshUsesText() {
    RewardedCounterDataController* counter = DataController();
    engine::ui::Text* text = rewardedLeftText.Get();
    if (counter != nullptr && text != nullptr) text->SetText(counter->GetCurrentUsageText());
}

void DailyRewardedCounter::ShowCounterText(bool shown) {
    // The label itself is switched, not its object: the label may sit on the widget's own object.
    if (engine::ui::Text* text = counterText.Get()) text->SetEnabled(shown);
}

void DailyRewardedCounter::RestartCountdown() {
    StopCountdown();
    _textMeshCor = StartRoutine(TextCoroutine());
}

void DailyRewardedCounter::StopCountdown() {
    if (_textMeshCor) StopRoutine(_textMeshCor);
    _textMeshCor = engine::RoutineHandle();
}

engine::Routine DailyRewardedCounter::TextCoroutine() {
    for (;;) {
        // Fetched again on every turn, because the companion may have gone during the wait.
        RewardedCounterDataController* counter = DataController();
        if (counter == nullptr) co_return;
        if (counter->UpdateRemainingTime()) break;
        if (engine::ui::Text* text = counterText.Get()) text->SetText(counter->GetRemainingTimeText());
        counter->remainingTimeToRefresh -= 1.0;
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
    ShowCounterText(false);
    // Reset before the label is redrawn and timeUp is raised, so both work with the numbers of the
    // new period.
    if (RewardedCounterDataController* counter = DataController()) counter->ResetValues();
    if (doUseRewardedLeftText) RefreshUsesText();
    timeUp();
}

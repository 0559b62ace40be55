/*
 * Runs a countdown as a routine that writes each number into a text, with a callback and a sound
 * per step. The Animate overloads store their arguments and end in the plain one, which stops a
 * running countdown before starting Count. The countdown field is both the start value and the
 * live number, so it has to be set again before a repeat.
 */
#include "foundation/utilities/StringCountdown.h"

#include "engine/log/Log.h"
#include "engine/ui/Text.h"

namespace Zubaris::Utilities {

void StringCountdown::SetText(const std::string& text) {
    if (engine::ui::Text* target = feedee.Get()) target->SetText(text);
}

void StringCountdown::Show(int number) {
    std::string shown = textBase;
    const std::string placeholder = "{0}";
    if (auto at = shown.find(placeholder); at != std::string::npos) shown.replace(at, placeholder.size(), std::to_string(number));
    SetText(shown);
}

void StringCountdown::SetCountdown(int amount) {
    countdown = amount;
    Show(amount);
}

void StringCountdown::OnEnable() { SetText(""); }

void StringCountdown::OnStart() {
    if (test) Animate();
}

void StringCountdown::Animate() {
    Stop(false);
    if (!IsActiveAndEnabled()) {
        SetText("");
        return;
    }
    textAnimation = StartRoutine(Count());
}

void StringCountdown::Animate(std::function<void()> onEvery) {
    // The callback stays stored, so a later plain Animate() calls it again.
    onEveryCountdown = std::move(onEvery);
    Animate();
}

void StringCountdown::Animate(int amount, std::function<void()> onEvery) {
    countdown = amount;
    Animate(std::move(onEvery));
}

void StringCountdown::Animate(int amount, float duration, std::function<void()> onEvery) {
    time = duration;
    Animate(amount, std::move(onEvery));
}

void StringCountdown::Stop(bool complete) {
    StopRoutine(textAnimation);
    isAnimating = false;
    if (complete) SetText("");
}

engine::Routine StringCountdown::Count() {
    isAnimating = true;
    Show(countdown);
    if (countdown == 0) {
        engine::Log::Error("No countdown!");
        SetText("");
        isAnimating = false;
        co_return;
    }
    // With countdown 4 and time 2 each step lasts 0.5 s; the return above keeps zero out of the
    // division.
    const float interval = time / static_cast<float>(countdown);
    // The number of steps is fixed here, so SetCountdown during a run changes the numbers shown
    // but not how many steps follow. From 3, the text goes straight on to 2, then 1 and 0, each
    // held for one interval.
    for (int steps = countdown; steps > 0 && isAnimating; --steps) {
        // Lowered before the callback, which therefore reads the new number.
        --countdown;
        if (onEveryCountdown) onEveryCountdown();
        Show(countdown);
        countingSoundEffect.PlayNext2D(0.5f, 0.0f);
        co_await engine::WaitForSeconds(interval);
    }
    SetText("");
    isAnimating = false;
}

} // namespace Zubaris::Utilities

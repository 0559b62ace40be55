/*
 * Keeps a running total on a label and restarts one timer at every change; when the timer runs
 * out, the label hides and the total returns to 0. With a waitTime of 1, adding 3 and then 4 half
 * a second later shows "+7".
 */
#include "foundation/IncreasingNumberText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void IncreasingNumberText::IncreaseCount(int amount) {
    count += amount;
    SetText("+" + std::to_string(count));
}

void IncreasingNumberText::SetText(const std::string& newText) {
    _waitTimer = waitTime;
    if (engine::ui::Text* text = textMesh.Get()) {
        text->SetText(newText);
        text->GetGameObject().SetActive(true);
    }
}

void IncreasingNumberText::ToggleOff() {
    count = 0;
    _waitTimer = 0.0f;
    if (engine::ui::Text* text = textMesh.Get()) text->GetGameObject().SetActive(false);
}

void IncreasingNumberText::Update() {
    // A timer at 0 means idle, so a hidden label is not toggled off again each frame.
    if (_waitTimer <= 0.0f) return;
    _waitTimer -= engine::Time::DeltaTime();
    // At or below 0: a frame that lands exactly on 0 must hide the label too.
    if (_waitTimer <= 0.0f) ToggleOff();
}

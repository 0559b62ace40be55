/*
 * Each frame, translates the engine's touches into UI pointer phases and passes them to the event
 * system on the same object; without an enabled one the touches are dropped.
 */
#include "foundation/menus/UiPointerInput.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

void UiPointerInput::Update() {
    auto* events = GetComponent<engine::ui::EventSystem>();
    if (events == nullptr || !events->IsEnabled()) return;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        // Starting from Canceled means that a phase not listed below ends the press rather than
        // continuing it.
        engine::ui::PointerPhase phase = engine::ui::PointerPhase::Canceled;
        switch (touch.phase) {
            case engine::TouchPhase::Began: phase = engine::ui::PointerPhase::Began; break;
            case engine::TouchPhase::Moved: phase = engine::ui::PointerPhase::Moved; break;
            case engine::TouchPhase::Stationary: phase = engine::ui::PointerPhase::Stationary; break;
            case engine::TouchPhase::Ended: phase = engine::ui::PointerPhase::Ended; break;
            case engine::TouchPhase::Canceled: break;
        }
        events->ProcessPointer(touch.fingerId, phase, touch.position);
    }
}

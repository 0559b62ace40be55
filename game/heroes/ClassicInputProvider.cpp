/*
 * Polls the left mouse button and reports at most one finger event a frame: down, update or up.
 * The frame in which the first touch begins over the UI reports none.
 */
#include "heroes/ClassicInputProvider.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

void ClassicInputProvider::Update() {
    bool overUI = false;
    if (considerFingerOverUI && engine::Input::TouchCount() > 0) {
        engine::Touch first = engine::Input::GetTouch(0);
        if (first.phase == engine::TouchPhase::Began)
            if (engine::ui::EventSystem* events = engine::ui::EventSystem::Current())
                overUI = events->IsPointerOverGameObject(first.fingerId);
    }
    if (overUI) return;
    engine::Vector3 position = engine::Input::MousePosition();
    // Down is tested first, so a new press is not reported as an update.
    if (engine::Input::GetMouseButtonDown(0)) InvokeOnFingerDown(position);
    else if (engine::Input::GetMouseButton(0)) InvokeOnFingerUpdate(position);
    else if (engine::Input::GetMouseButtonUp(0)) InvokeOnFingerUp(position);
}

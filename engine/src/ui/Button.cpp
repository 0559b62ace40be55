/*
 * Raises the click event for pointer clicks and code presses alike, if interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

bool Button::Press() {
    if (!IsInteractable()) return false;
    _onClick.Raise();
    return true;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

} // namespace engine::ui

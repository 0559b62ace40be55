/*
 * Flips an on/off value on click and shows it by setting the check graphic's alpha to 1 or 0
 * without a fade.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    MarkUiChanged();
    // The graphic is updated before listeners run, so they see the finished state.
    ApplyGraphic();
    _onValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    MarkUiChanged();
    ApplyGraphic();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _graphic.Reset(graphic);
    ApplyGraphic();
}

void Toggle::ApplyGraphic() {
    if (Graphic* g = _graphic.Get()) g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!_isOn);
}

} // namespace engine::ui

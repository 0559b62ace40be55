/*
 * Turns pointer events, the interactable flag and the CanvasGroup verdict into one state and fades
 * the target graphic to that state's colour. Pointer handlers only set flags and call
 * RefreshState, which does nothing when the state is the one last applied. Setters that change how
 * a state looks clear _hasApplied to get past that check.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::SetInteractable(bool on) {
    if (on == _interactable) return;
    _interactable = on;
    MarkUiChanged();
    if (IsCreated()) RefreshState();
}

bool Selectable::IsInteractable() const {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    return CanvasGroup::Evaluate(GetGameObject()).interactable;
}

void Selectable::SetTransition(Transition t) {
    _transition = t;
    // No refresh here: the new transition shows at the next RefreshState.
    _hasApplied = false;
    MarkUiChanged();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    _hasApplied = false;
    MarkUiChanged();
    if (IsCreated()) RefreshState(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic.Reset(graphic);
    // Marks even a null graphic as chosen, so RefreshState does not look one up on its own.
    _targetExplicit = true;
    _hasApplied = false;
    MarkUiChanged();
    if (IsCreated()) RefreshState(true);
}

void Selectable::SetGroupsAllowInteraction(bool allow) {
    _groupsAllow = allow;
    RefreshState();
}

SelectionState Selectable::CurrentState() const {
    // Uses the groups' verdict of the last refresh; walking the parents per state check costs too much.
    if (!_interactable || !IsActiveAndEnabled() || !_groupsAllow) return SelectionState::Disabled;
    // Dragging out with the button held gives Normal, and coming back gives Pressed again, because
    // _pointerDown lasts until the release.
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    SelectionState state = CurrentState();
    if (_hasApplied && state == _appliedState) return;
    // Recorded even if no tint follows below, so a later change of target or transition has to
    // clear _hasApplied.
    _appliedState = state;
    _hasApplied = true;
    if (!_targetExplicit && !_targetGraphic) _targetGraphic.Reset(GetGameObject().GetComponent<Graphic>());
    Graphic* target = _targetGraphic.Get();
    if (_transition != Transition::ColorTint || target == nullptr) return;
    Color c = _colors.normalColor;
    switch (state) {
    case SelectionState::Normal: c = _colors.normalColor; break;
    case SelectionState::Highlighted: c = _colors.highlightedColor; break;
    case SelectionState::Pressed: c = _colors.pressedColor; break;
    case SelectionState::Disabled: c = _colors.disabledColor; break;
    }
    target->CrossFadeColor(c * _colors.colorMultiplier, instant ? 0.0f : _colors.fadeDuration, true, true);
}

void Selectable::OnUiCreate() {
    if (!_targetGraphic) _targetGraphic.Reset(GetGameObject().GetComponent<Graphic>());
}

void Selectable::OnUiEnable() {
    // Must come before the refresh, since CurrentState reads this stored verdict.
    _groupsAllow = CanvasGroup::Evaluate(GetGameObject()).interactable;
    RefreshState(true);
}

void Selectable::OnUiDisable() {
    // Without this reset, a button hidden while pressed would come back pressed.
    _pointerDown = false;
    _pointerInside = false;
    _hasApplied = false;
    // A hidden button comes back in its normal colour.
    if (Graphic* target = _targetGraphic.Get(); target != nullptr && _transition == Transition::ColorTint) {
        target->CrossFadeColor(_colors.normalColor * _colors.colorMultiplier, 0.0f, true, true);
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    _pointerDown = true;
    // A press counts as inside even if no enter event came first.
    _pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    RefreshState();
}

} // namespace engine::ui

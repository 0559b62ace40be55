#pragma once
// Base of pressable UI (Button, Toggle): the interactable switch and the colour transition of a
// target graphic between normal, pressed and disabled. Interactable means the own switch and every
// CanvasGroup above allowing interaction. Transitions cross-fade in unscaled time, so they run while
// the game is paused by a tiny time scale.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

enum class Transition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;  // [Limit: 1..5]
    float fadeDuration = 0.1f;     // [Units: s]
};

class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    /// Active, enabled, interactable and allowed by the canvas groups above.
    bool IsInteractable() const;

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition t);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    /// The graphic the transition tints (defaults to the Graphic on the same object).
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    SelectionState CurrentState() const;
    bool IsPressed() const { return _pointerDown && _pointerInside; }

    /// Applies the state's colour if it changed.
    void RefreshState(bool instant = false);
    /// The UiSystem passes what the canvas groups above allow at each refresh.
    void SetGroupsAllowInteraction(bool allow);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    Selectable() = default;
    void OnUiCreate() override;
    void OnUiEnable() override;
    void OnUiDisable() override;

private:
    Handle<Graphic> _targetGraphic;
    ColorBlock _colors;
    Transition _transition = Transition::ColorTint;
    bool _interactable = true;
    bool _targetExplicit = false;
    bool _groupsAllow = true;
    bool _pointerDown = false;
    bool _pointerInside = false;
    bool _hasApplied = false;
    SelectionState _appliedState = SelectionState::Normal;
};

} // namespace engine::ui

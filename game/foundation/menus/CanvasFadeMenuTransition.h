#pragma once
// Fades the menu's canvas group in from transparent and out to transparent.
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/menus/TweenMenuTransitionBehaviour.h"

class CanvasFadeMenuTransition : public TweenMenuTransitionBehaviour {
public:
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

    /// Takes the canvas group on the same object (adding one when there is none).
    void Initialize() override;
    /// Alpha 0 first, then the fade in.
    void ToggleOn() override;
    engine::Tween TweenFunction(bool flag, float duration) override;
};

#pragma once
// One moving element of a menu's states: it tweens its anchored position, its graphic's alpha or its canvas
// group's alpha to a state's value, or switches its activeness, on real time (menus pause the game).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/hud/MenuStateValue.h"

class MenuMoverBehaviour : public engine::Component {
public:
    void Execute(const MenuStateValue& value, float duration);
    void Cancel();
    const MenuStateValue& CurrentValue() const { return _currentValue; }

protected:
    void OnCreate() override { Initialize(); }

private:
    void Initialize();
    void SetValue(const MenuStateValue& value);

    MenuStateValue _currentValue;
    engine::Handle<engine::ui::RectTransform> _rectTransform;
    engine::Handle<engine::ui::Graphic> _graphic;
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    bool _initialized = false;
    engine::Tween _tweener;
};

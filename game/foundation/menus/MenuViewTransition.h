#pragma once
// The transition of a menu whose panels live on another object (UiRoot::AddMenuView): opening and closing the
// menu shows and hides that view, through the view's own transition when it has one.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/menus/MenuTransitionBehaviour.h"

class MenuViewTransition : public MenuTransitionBehaviour {
public:
    engine::Handle<engine::GameObject> view;

    void Initialize() override;
    void ToggleOn() override;
    void ToggleOff() override;

private:
    engine::Handle<MenuTransitionBehaviour> _viewTransition;
};

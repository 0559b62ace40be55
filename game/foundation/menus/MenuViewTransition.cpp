/*
 * Forwards a menu's toggles to a view on another object, using that view's own transition if it
 * has one and plain activation otherwise.
 */
#include "foundation/menus/MenuViewTransition.h"

void MenuViewTransition::Initialize() {
    engine::GameObject* object = view.Get();
    // Looked up once, so the view must be set before Initialize; a transition added to it later is
    // not noticed.
    _viewTransition.Reset(object != nullptr ? object->GetComponent<MenuTransitionBehaviour>() : nullptr);
    if (MenuTransitionBehaviour* transition = _viewTransition.Get()) transition->Initialize();
}

void MenuViewTransition::ToggleOn() {
    if (MenuTransitionBehaviour* transition = _viewTransition.Get()) transition->ToggleOn();
    else if (engine::GameObject* object = view.Get()) object->SetActive(true);
}

void MenuViewTransition::ToggleOff() {
    if (MenuTransitionBehaviour* transition = _viewTransition.Get()) transition->ToggleOff();
    else if (engine::GameObject* object = view.Get()) object->SetActive(false);
}

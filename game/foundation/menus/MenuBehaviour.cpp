/*
 * Wires a menu's buttons, passes open and close requests to MenuManager and carries out the
 * showing and hiding. A button press reaches OpenMenu or CloseMenu, which only ask the stack; the
 * visible change happens in ToggleMenu. Initialize has to run after the button lists are filled,
 * and OnDestroy undoes its subscriptions.
 */
#include "foundation/menus/MenuBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/MenuManager.h"
#include "foundation/menus/IMenuOnBoarding.h"
#include "foundation/menus/MenuTransitionBehaviour.h"

void MenuBehaviour::Initialize() {
    // Without this guard a second call would subscribe each button again, and one press would act
    // twice.
    if (_initialized) return;
    _initialized = true;
    transitionBehavior.Reset(GetComponent<MenuTransitionBehaviour>());
    if (MenuTransitionBehaviour* transition = transitionBehavior.Get()) transition->Initialize();
    for (const auto& button : openButtons)
        if (button) AddOpenButton(*button);
    for (const auto& button : closeButtons)
        if (button) AddCloseButton(*button);
}

void MenuBehaviour::AddOpenButton(engine::ui::Button& button) {
    // The callback holds a handle, so a press after the menu is gone finds null and does nothing.
    engine::Handle<MenuBehaviour> self(this);
    // Through the virtual slot, so that a menu's own OpenMenu is honoured.
    button.OnClick().Subscribe(*this, [self] {
            if (MenuBehaviour* menu = self.Get()) menu->OpenMenu();
        });
    // Remembered separately from openButtons, so that OnDestroy also reaches buttons added by
    // calling this method directly.
    _wired.emplace_back(&button);
}

void MenuBehaviour::AddCloseButton(engine::ui::Button& button) {
    engine::Handle<MenuBehaviour> self(this);
    button.OnClick().Subscribe(*this, [self] {
            if (MenuBehaviour* menu = self.Get()) menu->CloseMenu();
        });
    _wired.emplace_back(&button);
}

void MenuBehaviour::OpenMenu() {
    engine::Log::Info("OpenMenu" + GetGameObject().Name());
    MenuManager* manager = MenuManager::Instance();
    if (manager == nullptr) {
        engine::Log::Error("Menu " + GetGameObject().Name() + " cannot open: the scene has no MenuManager");
        return;
    }
    manager->ToggleOnMenu(*this, isAdditiveMenu);
}

void MenuBehaviour::CloseMenu() {
    if (MenuManager* manager = MenuManager::Instance()) manager->ToggleOffLast();
}

void MenuBehaviour::ToggleMenu(bool flag) {
    _isOpen = flag;
    if (MenuTransitionBehaviour* transition = transitionBehavior.Get()) {
        if (flag) transition->ToggleOn();
        else transition->ToggleOff();
    } else {
        GetGameObject().SetActive(flag);
    }
    if (!flag) return;
    // The handle is typed as a plain component, so the cast finds the steps interface; an empty
    // handle or another component type skips this.
    if (auto* steps = dynamic_cast<IMenuOnBoarding*>(menuOnBoarding.Get()); steps != nullptr && !steps->IsCompleted())
        steps->StartNextStep();
}

void MenuBehaviour::OnDestroy() {
    for (const auto& button : _wired)
        if (engine::ui::Button* b = button.Get()) b->OnClick().UnsubscribeOwner(this);
}

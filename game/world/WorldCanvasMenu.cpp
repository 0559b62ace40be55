#include "world/WorldCanvasMenu.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void WorldCanvasMenu::KillFade() {
    if (_toggleAnimTween.IsActive()) _toggleAnimTween.Kill();
}

void WorldCanvasMenu::SetAlpha(float alpha) {
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

float WorldCanvasMenu::Alpha() const {
    const engine::ui::CanvasGroup* group = canvasGroup.Get();
    return group != nullptr ? group->Alpha() : (GetGameObject().ActiveSelf() ? 1.0f : 0.0f);
}

void WorldCanvasMenu::ToggleMenu(bool on) {
    if (on == _isToggled) return;
    KillFade();
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    engine::Handle<engine::ui::CanvasGroup> g(group);
    auto get = [g] { return g.Get() != nullptr ? g->Alpha() : 0.0f; };
    auto set = [g](float a) {
        if (engine::ui::CanvasGroup* c = g.Get()) c->SetAlpha(a);
    };
    if (on) {
        SetAlpha(0.0f);
        GetGameObject().SetActive(true);
        if (group != nullptr) _toggleAnimTween = engine::Tweens::To<float>(get, set, 1.0f, FadeDuration).SetTarget(group);
    } else if (group != nullptr) {
        engine::Handle<engine::GameObject> self(&GetGameObject());
        _toggleAnimTween = engine::Tweens::To<float>(get, set, 0.0f, FadeDuration).SetTarget(group).OnComplete([self] {
            if (engine::GameObject* o = self.Get()) o->SetActive(false);
        });
    } else {
        GetGameObject().SetActive(false);
    }
    _isToggled = on;
    OnMenuToggled.Raise(on);
}

void WorldCanvasMenu::ImmediateToggleOff() {
    KillFade();
    SetAlpha(0.0f);
    GetGameObject().SetActive(false);
    _isToggled = false;
}

void WorldCanvasMenu::ImmediateToggleOn() {
    KillFade();
    SetAlpha(1.0f);
    _isToggled = true;
    GetGameObject().SetActive(true);
}

#pragma once
// A menu on a world-space canvas (a pay board, a building's sign) that fades in and out as it is toggled:
// 0.2 s either way, the last request winning. Toggling raises OnMenuToggled with the new state; the immediate
// forms (an area going away, a chest appearing) raise nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

class WorldCanvasMenu : public engine::Component {
public:
    static constexpr float FadeDuration = 0.2f;

    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Event<bool> OnMenuToggled;

    bool IsToggled() const { return _isToggled; }
    void ToggleMenu(bool on);
    void ImmediateToggleOff();
    void ImmediateToggleOn();
    float Alpha() const;

private:
    void KillFade();
    void SetAlpha(float alpha);

    engine::Tween _toggleAnimTween;
    bool _isToggled = true;
};

#pragma once
// An on/off switch. A click flips isOn; every change of the value raises OnValueChanged(isOn)
// (SetIsOnWithoutNotify changes it silently). The check graphic is shown only while on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return _onValueChanged; }
    Graphic* CheckGraphic() const { return _graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ApplyGraphic();

    Event<bool> _onValueChanged;
    Handle<Graphic> _graphic;
    bool _isOn = false;
};

} // namespace engine::ui

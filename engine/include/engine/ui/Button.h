#pragma once
// A pressable button. OnClick() is a multicast event: listeners are added and removed at run time
// (Subscribe/Unsubscribe by token, UnsubscribeOwner, Clear for "remove all"). A click reaches them
// only while the button is interactable when the pointer lifts.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;

    Event<>& OnClick() { return _onClick; }
    /// Raises the click as a press would (only while interactable); returns whether it did.
    bool Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> _onClick;
};

} // namespace engine::ui

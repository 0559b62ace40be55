/*
 * Static shortcuts to the InputSystem of the current runtime, which hold no state of their own.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

int Input::TouchCount() { return static_cast<int>(InputSystem::Get().Touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = InputSystem::Get().Touches();
    // An index outside the list gives a default Touch instead of reading past the end.
    if (index < 0 || static_cast<size_t>(index) >= touches.size()) return Touch{};
    return touches[static_cast<size_t>(index)];
}

// The reference shows the live list, which InputSystem rebuilds each frame; copy it to keep it.
const std::vector<Touch>& Input::Touches() { return InputSystem::Get().Touches(); }
bool Input::GetMouseButtonDown(int button) { return InputSystem::Get().MouseDown(button); }
bool Input::GetMouseButton(int button) { return InputSystem::Get().MouseHeld(button); }
bool Input::GetMouseButtonUp(int button) { return InputSystem::Get().MouseUp(button); }

Vector3 Input::MousePosition() {
    Vector2 p = InputSystem::Get().MousePosition();
    return {p.x, p.y, 0.0f};
}

Vector2 Input::MouseScrollDelta() { return InputSystem::Get().ScrollDelta(); }

} // namespace engine

/*
 * Turns finger events into a steering vector. Finger down starts the track, an accepted update
 * derives direction and speed from it and raises OnTouchUpdate, and finger up clears it. Down
 * needs input switched on; update and up also need a touch already started.
 */
#include "heroes/CharacterControlInputManager.h"

#include <algorithm>

CharacterControlInputManager* CharacterControlInputManager::Instance() { return FindInstance(_instance); }

void CharacterControlInputManager::OnDestroy() {
    // Only the cached joystick clears the handle, so destroying a duplicate leaves it in place.
    if (_instance.Get() == this) _instance.Reset();
}

void CharacterControlInputManager::SetCanGetInput(bool canGetInput) {
    // Done here because, once input is off, a later finger up is ignored and would not end the
    // touch.
    if (!canGetInput && _isGettingInput) LiftFinger();
    AInputManager::SetCanGetInput(canGetInput);
}

void CharacterControlInputManager::ResetInputManager() {
    AInputManager::ResetInputManager();
    _track.distBetweenJoystickCenterAndCurrentPosition = 0.0f;
}

void CharacterControlInputManager::InputProvider_OnFingerDown(engine::Vector3 position) {
    if (!_canGetInput) return;
    _track.Begin(position);
    _isGettingInput = true;
    InvokeOnFingerDown();
}

void CharacterControlInputManager::InputProvider_OnFingerUpdate(engine::Vector3 position) {
    // A finger that went down while input was off (or was lifted when input went off) does not steer.
    if (!_canGetInput || !_isGettingInput) return;
    _track.Move(position);
    const float d = _track.distBetweenJoystickCenterAndCurrentPosition;
    const engine::Vector3 dir = _track.currentTouchDirection;
    if (inputType == InputAxis::XZ) {
        _inputDirection.x = dir.x;
        _inputDirection.z = dir.y;
    } else {
        _inputDirection = dir;
    }
    float maxDistance = joystickMaxDistance > 0.0f ? joystickMaxDistance : 1.0f;
    // With a maximum of 100, d = 50 gives 0.5 and d = 130 gives 1.
    float speed = std::clamp(d / maxDistance, 0.0f, 1.0f);
    if (speed < joystickDeadzone) speed = 0.0f;
    _inputSpeed = speed;
    // Shifts the centre after the speed is taken: d = 130 with a maximum of 100 moves it by dir
    // times 30.
    if (d >= maxDistance && dynamicJoystick) _track.initialTouchPosition += dir * (d - maxDistance);
    OnTouchUpdate.Raise(_inputDirection * speed);
}

void CharacterControlInputManager::InputProvider_OnFingerUp(engine::Vector3 /*position*/) {
    if (!_canGetInput || !_isGettingInput) return;
    LiftFinger();
}

void CharacterControlInputManager::LiftFinger() {
    _isGettingInput = false;
    _track.Clear();
    _inputDirection = engine::Vector3::Zero();
    // Raised last, so listeners find the touch ended and the direction zero.
    InvokeOnFingerUp();
}

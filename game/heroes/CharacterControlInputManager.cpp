#include "heroes/CharacterControlInputManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"

CharacterControlInputManager* CharacterControlInputManager::Instance() {
    if (CharacterControlInputManager* cached = _instance.Get()) return cached;
    if (!engine::Runtime::HasCurrent()) return nullptr;
    _instance.Reset(engine::FindObjectOfType<CharacterControlInputManager>(true));
    return _instance.Get();
}

void CharacterControlInputManager::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void CharacterControlInputManager::SetCanGetInput(bool canGetInput) {
    if (!canGetInput && _isGettingInput) LiftFinger();
    AInputManager::SetCanGetInput(canGetInput);
}

void CharacterControlInputManager::ResetInputManager() {
    AInputManager::ResetInputManager();
    _distBetweenJoystickCenterAndCurrentPosition = 0.0f;
}

void CharacterControlInputManager::InputProvider_OnFingerDown(engine::Vector3 position) {
    if (!_canGetInput) return;
    _initialTouchPosition = position;
    _previousTouchPosition = position;
    _currentTouchPosition = position;
    _isGettingInput = true;
    InvokeOnFingerDown();
}

void CharacterControlInputManager::InputProvider_OnFingerUpdate(engine::Vector3 position) {
    // A finger that went down while input was off (or was lifted when input went off) does not steer.
    if (!_canGetInput || !_isGettingInput) return;
    _previousTouchPosition = _currentTouchPosition;
    _currentTouchPosition = position;
    engine::Vector3 offset = position - _initialTouchPosition;
    float d = offset.Magnitude();
    _distBetweenJoystickCenterAndCurrentPosition = d;
    engine::Vector3 dir = d > 0.00001f ? offset / d : engine::Vector3::Zero();
    _currentTouchDirection = dir;
    if (inputType == InputAxis::XZ) {
        _inputDirection.x = dir.x;
        _inputDirection.z = dir.y;
    } else {
        _inputDirection = dir;
    }
    float maxDistance = joystickMaxDistance > 0.0f ? joystickMaxDistance : 1.0f;
    float speed = std::clamp(d / maxDistance, 0.0f, 1.0f);
    if (speed < joystickDeadzone) speed = 0.0f;
    _inputSpeed = speed;
    if (d >= maxDistance && dynamicJoystick) _initialTouchPosition += dir * (d - maxDistance);
    OnTouchUpdate.Raise(_inputDirection * speed);
}

void CharacterControlInputManager::InputProvider_OnFingerUp(engine::Vector3 /*position*/) {
    if (!_canGetInput || !_isGettingInput) return;
    LiftFinger();
}

void CharacterControlInputManager::LiftFinger() {
    _isGettingInput = false;
    _currentTouchPosition = engine::Vector3::Zero();
    _previousTouchPosition = engine::Vector3::Zero();
    _distBetweenJoystickCenterAndCurrentPosition = 0.0f;
    _inputDirection = engine::Vector3::Zero();
    InvokeOnFingerUp();
}

#include "heroes/ZubInputManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

ZubInputManager* ZubInputManager::Instance() {
    if (ZubInputManager* cached = _instance.Get()) return cached;
    if (!engine::Runtime::HasCurrent()) return nullptr;
    _instance.Reset(engine::FindObjectOfType<ZubInputManager>(true));
    return _instance.Get();
}

void ZubInputManager::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void ZubInputManager::InputProvider_OnFingerDown(engine::Vector3 position) {
    if (!_canGetInput) return;
    _initialTouchPosition = position;
    _previousTouchPosition = position;
    _currentTouchPosition = position;
    OnTouchDown.Raise(position);
}

void ZubInputManager::InputProvider_OnFingerUpdate(engine::Vector3 position) {
    if (!_canGetInput) return;
    _previousTouchPosition = _currentTouchPosition;
    _currentTouchPosition = position;
    engine::Vector3 offset = position - _initialTouchPosition;
    float d = offset.Magnitude();
    _distBetweenJoystickCenterAndCurrentPosition = d;
    _currentTouchDirection = d > 0.00001f ? offset / d : engine::Vector3::Zero();
    _inputDirection = engine::Vector3(_currentTouchDirection.x, 0.0f, _currentTouchDirection.y);
    _inputSpeed = std::clamp(d / (joystickMaxDistance > 0.0f ? joystickMaxDistance : 1.0f), 0.0f, 1.0f);
    OnTouchUpdate.Raise(position);
}

void ZubInputManager::InputProvider_OnFingerUp(engine::Vector3 position) {
    if (engine::Input::TouchCount() >= 2) {
        engine::Vector2 first = engine::Input::GetTouch(0).position;
        _currentTouchPosition = engine::Vector3(first.x, first.y, 0.0f);
        _previousTouchPosition = _currentTouchPosition;
        return;
    }
    _currentTouchPosition = engine::Vector3::Zero();
    _previousTouchPosition = engine::Vector3::Zero();
    _distBetweenJoystickCenterAndCurrentPosition = 0.0f;
    _currentTouchDirection = engine::Vector3::Zero();
    OnTouchUp.Raise(position);
}

/*
 * Feeds finger events into a track, derives a direction and a speed from it, and raises the
 * matching event afterwards, so listeners already see the updated track.
 */
#include "heroes/ZubInputManager.h"

#include <algorithm>

#include "engine/input/Input.h"

ZubInputManager* ZubInputManager::Instance() { return FindInstance(_instance); }

// Clears the cache only when it points at this object, so destroying a second manager does not
// drop the first.
void ZubInputManager::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void ZubInputManager::InputProvider_OnFingerDown(engine::Vector3 position) {
    if (!_canGetInput) return;
    _track.Begin(position);
    OnTouchDown.Raise(position);
}

void ZubInputManager::InputProvider_OnFingerUpdate(engine::Vector3 position) {
    if (!_canGetInput) return;
    _track.Move(position);
    // Screen y becomes z, which lays the direction on the ground plane.
    _inputDirection = engine::Vector3(_track.currentTouchDirection.x, 0.0f, _track.currentTouchDirection.y);
    // With a maximum of 100, a distance of 50 gives 0.5 and 150 is capped at 1. A maximum of zero
    // or less divides by 1 instead.
    _inputSpeed = std::clamp(_track.distBetweenJoystickCenterAndCurrentPosition /
                                 (joystickMaxDistance > 0.0f ? joystickMaxDistance : 1.0f),
                             0.0f, 1.0f);
    OnTouchUpdate.Raise(position);
}

// Does not check _canGetInput, so a release still clears the track while input is off.
void ZubInputManager::InputProvider_OnFingerUp(engine::Vector3 position) {
    // With two or more touches the track is kept and set to touch 0. Previous and current become
    // equal, so InputDelta() is zero instead of a jump, and OnTouchUp is not raised.
    if (engine::Input::TouchCount() >= 2) {
        engine::Vector2 first = engine::Input::GetTouch(0).position;
        _track.currentTouchPosition = engine::Vector3(first.x, first.y, 0.0f);
        _track.previousTouchPosition = _track.currentTouchPosition;
        return;
    }
    _track.Clear();
    OnTouchUp.Raise(position);
}

#pragma once
// Raw finger positions for the world's tap handling: down, update and up with the screen position.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "heroes/AInputManager.h"

class ZubInputManager : public AInputManager {
public:
    /// The scene's manager (found by type on first use, and again once the cached one is gone), or null.
    static ZubInputManager* Instance();

    engine::Handle<engine::GameObject> dragToMoveTutorial;  ///< editor reference only
    /// [Units: px] [Limit: > 0]
    float joystickMaxDistance = 100.0f;

    engine::Event<engine::Vector3> OnTouchDown;
    engine::Event<engine::Vector3> OnTouchUpdate;
    engine::Event<engine::Vector3> OnTouchUp;

    engine::Vector3 CurrentTouchPosition() const { return _currentTouchPosition; }
    /// previous - current.
    engine::Vector3 InputDelta() const { return _previousTouchPosition - _currentTouchPosition; }

protected:
    void OnDestroy() override;
    void InputProvider_OnFingerDown(engine::Vector3 position) override;
    void InputProvider_OnFingerUpdate(engine::Vector3 position) override;
    void InputProvider_OnFingerUp(engine::Vector3 position) override;

private:
    engine::Vector3 _initialTouchPosition;
    engine::Vector3 _currentTouchDirection;
    engine::Vector3 _previousTouchPosition;
    engine::Vector3 _currentTouchPosition;
    float _distBetweenJoystickCenterAndCurrentPosition = 0.0f;

    static inline engine::Handle<ZubInputManager> _instance;
};

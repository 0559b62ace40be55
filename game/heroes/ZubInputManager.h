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

    engine::Vector3 CurrentTouchPosition() const { return _track.currentTouchPosition; }
    /// previous - current.
    engine::Vector3 InputDelta() const { return _track.previousTouchPosition - _track.currentTouchPosition; }

protected:
    void OnDestroy() override;
    void InputProvider_OnFingerDown(engine::Vector3 position) override;
    void InputProvider_OnFingerUpdate(engine::Vector3 position) override;
    void InputProvider_OnFingerUp(engine::Vector3 position) override;

private:
    FingerTrack _track;

    static inline engine::Handle<ZubInputManager> _instance;
};

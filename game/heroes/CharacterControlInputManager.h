#pragma once
// The hero joystick: a floating joystick whose centre is where the finger went down. The distance from the
// centre, over joystickMaxDistance pixels, gives the speed (below the dead zone: none); with dynamicJoystick
// the centre is dragged along so the finger never leaves the rim. It steers the party.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "heroes/AInputManager.h"
#include "heroes/InputAxis.h"

class CharacterControlInputManager : public AInputManager {
public:
    /// The scene's joystick (found by type on first use, and again once the cached one is gone), or null.
    static CharacterControlInputManager* Instance();

    InputAxis inputType = InputAxis::XZ;
    /// Editor reference only (the first-run sequence shows it).
    engine::Handle<engine::GameObject> dragToMoveTutorial;
    bool dynamicJoystick = false;
    /// The smallest speed passed on, as a fraction of full speed. [Limit: 0..1]
    float joystickDeadzone = 0.0f;
    /// [Units: px] the distance that gives full speed. [Limit: > 0]
    float joystickMaxDistance = 100.0f;

    /// The joystick vector: direction times speed.
    engine::Event<engine::Vector3> OnTouchUpdate;

    engine::Vector3 InitialTouchPosition() const { return _track.initialTouchPosition; }
    engine::Vector3 CurrentTouchPosition() const { return _track.currentTouchPosition; }
    engine::Vector3 PreviousTouchPosition() const { return _track.previousTouchPosition; }
    engine::Vector3 CurrentTouchDirection() const { return _track.currentTouchDirection; }
    float DistanceToCenter() const { return _track.distBetweenJoystickCenterAndCurrentPosition; }

    /// Switching input off while a finger is down lifts that finger first, so the party stops instead of
    /// walking on with the last vector.
    void SetCanGetInput(bool canGetInput) override;
    void ResetInputManager() override;

protected:
    void OnDestroy() override;
    void InputProvider_OnFingerDown(engine::Vector3 position) override;
    void InputProvider_OnFingerUpdate(engine::Vector3 position) override;
    void InputProvider_OnFingerUp(engine::Vector3 position) override;

private:
    void LiftFinger();

    FingerTrack _track;

    static inline engine::Handle<CharacterControlInputManager> _instance;
};

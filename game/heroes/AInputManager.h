#pragma once
// Turns the touch source on the same object into a joystick direction and speed and into events. While
// input is off (a panel has it, a scripted sequence runs) the finger is ignored.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"

class AInputProvider;

class AInputManager : public engine::Component {
public:
    bool considerScreenResolution = true;

    engine::Event<> OnFingerDown;
    engine::Event<> OnFingerUpdate;
    engine::Event<> OnFingerUp;

    AInputProvider* InputProvider() const { return _inputProvider.Get(); }
    /// Takes the source now on this object (for sources added after the manager); true when there is one.
    bool FindInputProvider();

    bool CanGetInput() const { return _canGetInput; }
    virtual void SetCanGetInput(bool canGetInput) { _canGetInput = canGetInput; }
    /// Not tracking, direction zero, speed 0.
    virtual void ResetInputManager();

    bool IsGettingInput() const { return _isGettingInput; }
    engine::Vector3 InputDirection() const { return _inputDirection; }
    float InputSpeed() const { return _inputSpeed; }

    void InvokeOnFingerDown() { OnFingerDown.Raise(); }
    void InvokeOnFingerUpdate() { OnFingerUpdate.Raise(); }
    void InvokeOnFingerUp() { OnFingerUp.Raise(); }

protected:
    /// Where a tracked finger is, in screen pixels: its centre (where it went down, or dragged along), its
    /// last two positions and its distance and direction from the centre.
    struct FingerTrack {
        engine::Vector3 initialTouchPosition;
        engine::Vector3 currentTouchDirection;
        engine::Vector3 previousTouchPosition;
        engine::Vector3 currentTouchPosition;
        float distBetweenJoystickCenterAndCurrentPosition = 0.0f;

        void Begin(engine::Vector3 position) {
            initialTouchPosition = previousTouchPosition = currentTouchPosition = position;
        }
        /// previous = current, current = position; the distance and direction from the centre (the zero
        /// direction within 0.00001 px of it).
        void Move(engine::Vector3 position) {
            previousTouchPosition = currentTouchPosition;
            currentTouchPosition = position;
            engine::Vector3 offset = position - initialTouchPosition;
            float d = offset.Magnitude();
            distBetweenJoystickCenterAndCurrentPosition = d;
            currentTouchDirection = d > 0.00001f ? offset / d : engine::Vector3::Zero();
        }
        void Clear() {
            currentTouchPosition = previousTouchPosition = currentTouchDirection = engine::Vector3::Zero();
            distBetweenJoystickCenterAndCurrentPosition = 0.0f;
        }
    };

    /// The scene's manager of type T: the cached one, or the first found by type once it is gone.
    template <class T>
    static T* FindInstance(engine::Handle<T>& cached) {
        if (T* manager = cached.Get()) return manager;
        if (!engine::Runtime::HasCurrent()) return nullptr;
        cached.Reset(engine::FindObjectOfType<T>(true));
        return cached.Get();
    }

    AInputManager() = default;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void InputProvider_OnFingerDown(engine::Vector3 position) = 0;
    virtual void InputProvider_OnFingerUpdate(engine::Vector3 position) = 0;
    virtual void InputProvider_OnFingerUp(engine::Vector3 position) = 0;

    bool _canGetInput = true;
    bool _isGettingInput = false;
    engine::Vector3 _inputDirection;
    float _inputSpeed = 0.0f;

private:
    void Subscribe();
    void Unsubscribe();

    engine::Handle<AInputProvider> _inputProvider;
    engine::Handle<AInputProvider> _subscribedTo;
};

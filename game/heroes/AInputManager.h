#pragma once
// Turns the touch source on the same object into a joystick direction and speed and into events. While
// input is off (a panel has it, a scripted sequence runs) the finger is ignored.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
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

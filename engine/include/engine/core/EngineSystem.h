#pragma once
// An engine facility stepped by the frame loop (physics, navigation, animation, tweens, input,
// particles, audio, UI, rendering). Systems are created on first use by Runtime::GetSystem<T>() and
// called in ascending Order() within each phase, then by creation.
namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }
    /// Start of frame, before anything else (input polling).
    virtual void EarlyUpdate() {}
    /// Once per fixed step, after the components' FixedUpdate (physics step, contacts).
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    /// After the components' Update and the routines (animation, crowd, normal tweens).
    virtual void Update() {}
    /// After the components' LateUpdate (late tweens, UI layout).
    virtual void LateUpdate() {}
    /// Drawing; headless systems keep their state only.
    virtual void Render() {}
    /// Before the objects of the active scene are destroyed for a scene load.
    virtual void OnSceneUnloading() {}
};

} // namespace engine

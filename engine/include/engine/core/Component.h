#pragma once
// Behaviour attached to a GameObject. The runtime notifies components, in this order per component:
//   OnCreate   once, when its object is first active in the hierarchy (at AddComponent on an active
//              object, or at the object's first activation for one created inactive);
//   OnEnable   right after OnCreate and whenever it becomes enabled and active again (synchronously
//              inside SetActive / SetEnabled);
//   OnStart    once, at the start of the next frame's update phase, before its first FixedUpdate/Update;
//   FixedUpdate each fixed step (0.02 s of scaled time), Update each frame, LateUpdate after every
//              frame's updates and routines;
//   OnDisable  synchronously when disabled, deactivated or destroyed;
//   OnDestroy  at the end of the frame in which Destroy was called (only if OnCreate ran).
// Components of one phase run in creation order (oldest first), also across objects. Focus and quit
// notifications reach every active and enabled component, in creation order of their objects.
// Activation runs parents before children, and per component OnCreate then OnEnable.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    /// Kept beside the object pointer: the transform lives as long as its object, and reading it needs no
    /// visit to the object.
    Transform& GetTransform() const { return *_transform; }
    const std::string& Name() const;

    bool IsEnabled() const { return _enabled; }
    /// Enables or disables; OnEnable / OnDisable run inside this call when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled, created and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return _enabled && _created && !_destroyPending && _objectActive; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Starts a routine owned by this component; it runs at once up to its first wait. Refused (with a
    /// log line and an empty handle) when the object is inactive. Every routine of a component stops
    /// when its object is deactivated or destroyed; disabling only the component does not stop them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Engine-internal bookkeeping (read by the runtime).
    bool IsCreated() const { return _created; }
    bool IsStarted() const { return _started; }
    uint64_t Sequence() const { return _sequence; }

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The three per-frame hooks mark themselves unused when a subclass does not override them, so
    // components without updates cost nothing per frame.
    virtual void FixedUpdate() { _noFixedUpdate = true; }
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    // Physics contacts (delivered to the components of both objects).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // Particle systems on the same object.
    virtual void OnParticleSystemStopped() {}
    virtual void OnParticleCollision(GameObject& /*other*/) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class ComponentScheduler;
    friend class PhysicsDispatch;
    friend class ParticleDispatch;

    // The flags first, on the cache line of the object's start with the vtable pointer: the scheduler's
    // walk and IsActiveAndEnabled read nothing else of a component.
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyPending = false;
    bool _objectActive = false;  // a copy of the object's ActiveInHierarchy, kept by the runtime
    bool _noUpdate = false;
    bool _noLateUpdate = false;
    bool _noFixedUpdate = false;
    bool _inStartQueue = false;
    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // the object's, set with _gameObject
    uint64_t _sequence = 0;
    static constexpr uint32_t NoSlot = 0xFFFFFFFFu;
    uint32_t _schedulerSlot[3] = {NoSlot, NoSlot, NoSlot};  // place in the fixed, update and late lists
    uint32_t _startSlot = NoSlot;                            // place in the start queue
};

/// Components may also implement interfaces; queries by interface use dynamic_cast as well.
template <class T>
concept ComponentType = std::is_base_of_v<Component, T>;

} // namespace engine

// Template members of Component need the full GameObject.
#include "engine/core/GameObject.h"

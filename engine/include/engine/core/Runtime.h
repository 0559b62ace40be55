#pragma once
// The engine runtime: owns every scene object, runs the frame loop and hosts the engine systems.
// One runtime is current at a time (the app has one; each test makes its own).
//
// One frame (Step), in this order:
//   1. clocks advance;               2. systems' EarlyUpdate (input);
//   3. OnStart of newly enabled components;
//   4. fixed steps due (0.02 s of scaled time each, at most MaxFixedSteps()): components'
//      FixedUpdate, systems' FixedStep (physics), routines waiting for the fixed step;
//   5. components' Update;           6. routines and delayed calls due;
//   7. systems' Update;              8. components' LateUpdate, systems' LateUpdate;
//   9. systems' Render;             10. routines waiting for the end of the frame;
//  11. deferred destruction;        12. a pending scene load.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

class BlockPool;
class ComponentScheduler;
class RoutineScheduler;
class SceneManager;

class Runtime {
public:
    /// The fixed steps one frame may run: enough to catch up the longest frame the game simulates
    /// (Time::MaximumDeltaTime, 1/3 s: 17 steps of 0.02 s), so physics, projectiles and hit boxes never fall
    /// behind the game clock. Frames are already cut to that length, so the catch-up cannot snowball.
    static int MaxFixedSteps();

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();
    /// Where objects and components made now come from: the current runtime's pool (the process-wide
    /// one while no runtime is current); null where objects keep the ordinary allocator (sanitized builds).
    static BlockPool* ObjectMemory();

    /// Runs one frame of `unscaledDeltaTime` real seconds.
    void Step(float unscaledDeltaTime = 1.0f / 60.0f);
    /// Runs n frames of the given length.
    void StepFrames(int frames, float unscaledDeltaTime = 1.0f / 60.0f);
    /// Runs frames until the given seconds of real time have passed.
    void StepSeconds(float seconds, float unscaledDeltaTime = 1.0f / 60.0f);
    bool InFrame() const { return _inFrame; }

    /// App focus. Raises OnApplicationFocus on every created component when it changes.
    void SetFocus(bool hasFocus);
    bool HasFocus() const { return _hasFocus; }
    /// Ends the app as a phone does: focus lost first (if focused), then OnApplicationQuit. Once only.
    void Quit();
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }

    // Systems are asked for many times a frame (the main camera, touches, physics queries), so each system type
    // draws a number once and is found by it: no type name is hashed.
    template <class T>
    T& GetSystem() {
        if (T* found = FindSystem<T>()) return *found;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(SystemSlot<T>(), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        const size_t slot = SystemSlot<T>();
        return slot < _systemsBySlot.size() ? static_cast<T*>(_systemsBySlot[slot]) : nullptr;
    }

    SceneManager& Scenes() { return *_scenes; }
    RoutineScheduler& Routines() { return *_routines; }
    ComponentScheduler& Scheduler() { return *_scheduler; }

    /// Every live object in creation order (destroy-pending ones included until the frame ends).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    /// Root objects in sibling order.
    const std::vector<Transform*>& Roots() const { return _roots; }
    size_t ObjectCount() const { return _objects.size(); }

    /// Tells every system that the active scene is about to go.
    void NotifySceneUnloading();
    /// Destroys all objects now except those kept across loads (used by scene loads).
    void DestroySceneObjects();
    /// Applies pending destruction now (end of frame does it too).
    void FlushDestroyed();

    // Object management used by GameObject and Transform.
    GameObject& CreateObject(const std::string& name, Transform* parent, bool active);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void AddRoot(Transform& t, int index = -1);
    void RemoveRoot(Transform& t);
    uint64_t NextComponentSequence() { return ++_componentSequence; }
    /// While deferred, new objects are not activated; when the outermost deferral ends they are, in
    /// creation order. Scene builders and prefabs use this so that every object of a scene or prefab
    /// exists (and is configured) before the first OnCreate runs.
    void BeginDeferredActivation();
    void EndDeferredActivation();
    /// Runs the notifications for a subtree whose activity in the hierarchy may have changed.
    void RefreshActivity(GameObject& object);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);

private:
    /// Sets the object's ActiveInHierarchy and the copy each of its components keeps.
    static void SetActiveInHierarchy(GameObject& object, bool active);
    /// A number of its own for a system type (process wide, from 0): each type draws one, once.
    static size_t NewSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NewSystemSlot();
        return slot;
    }
    void AddSystem(size_t slot, std::unique_ptr<EngineSystem> system);
    void InsertSystem(std::unique_ptr<EngineSystem> system);
    void WalkSystems(const std::function<void(EngineSystem&)>& f);
    struct NotifyScope {
        explicit NotifyScope(Runtime& r) : runtime(r) { ++runtime._notifyDepth; }
        ~NotifyScope() { runtime.EndNotify(); }
        Runtime& runtime;
    };
    void EndNotify();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RunFixedSteps();
    std::vector<Handle<Component>> ActiveComponents() const;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
    std::vector<Handle<GameObject>> _destroyQueue;
    std::vector<Handle<GameObject>> _deferred;
    int _deferDepth = 0;
    int _notifyDepth = 0;  // inside component notifications outside a frame
    std::vector<Handle<Component>> _componentDestroyQueue;
    std::unique_ptr<ComponentScheduler> _scheduler;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::unique_ptr<EngineSystem>> _systems;  // sorted by Order, then creation
    std::vector<EngineSystem*> _systemsBySlot;  // by system type's slot; null where none was made
    std::vector<std::unique_ptr<EngineSystem>> _pendingSystems;  // created during a walk
    int _walkingSystems = 0;
    Runtime* _previous = nullptr;
    BlockPool* _objectMemory = nullptr;  // retired with the runtime: it goes once its last piece is freed
    uint64_t _componentSequence = 0;
    double _fixedAccumulator = 0.0;
    bool _inFrame = false;
    bool _hasFocus = true;
    bool _quitRequested = false;
    bool _quitDone = false;
    bool _tearingDown = false;
};

/// First component of type T in the scene (class, base class or interface), in creation order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (const auto& go : Runtime::Current().Objects()) {
        if (go->IsDestroyPending()) continue;
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

/// Every component of type T in the scene, in creation order of their objects; size() is the count.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (const auto& go : Runtime::Current().Objects()) {
        if (go->IsDestroyPending()) continue;
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        go->GetComponents<T>(out);
    }
    return out;
}

} // namespace engine

/*
 * Runs the engine: it owns the game objects, systems and schedulers, and Step takes them through
 * one frame in a fixed order. Activity changes go down the tree through RefreshActivity, which
 * pairs OnEnable with OnDisable on each component. Destruction asked for during a frame or a
 * notification is queued, and FlushDestroyed carries it out later, so objects are not freed while
 * code above still walks them. Lists that must survive such calls hold handles, which read as null
 * once their target is gone.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "core/ComponentScheduler.h"
#include "engine/core/BlockPool.h"
#include "core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
} // namespace

Runtime::Runtime()
    : _scheduler(std::make_unique<ComponentScheduler>()),
      _routines(std::make_unique<RoutineScheduler>()),
      _scenes(std::make_unique<SceneManager>(*this)) {
    if (BlockPool::Enabled()) _objectMemory = new BlockPool();
    // Runtimes nest: the destructor makes the earlier one current again, so they must be destroyed
    // in reverse order of creation.
    _previous = g_current;
    g_current = this;
    Time::Reset();
}

Runtime::~Runtime() {
    _tearingDown = true;
    _routines->StopAll();
    // Everything goes, kept-across-loads objects included; notifications still run.
    std::vector<Handle<GameObject>> roots;
    // Held as handles because destroying one root can flush queued destruction and free others in
    // this list.
    for (Transform* t : _roots) roots.emplace_back(&t->GetGameObject());
    for (auto& h : roots)
        if (GameObject* go = h.Get()) DestroyNow(*go);
    std::erase_if(_objects, [](const auto& o) { return o->_destroyPending; });
    _objects.clear();
    // The routine scheduler has to outlast the objects, since destroying them stops their routines
    // through it. The runtime also stays current until the systems are gone.
    _routines.reset();
    _pendingSystems.clear();
    _systems.clear();
    _systemsBySlot.clear();
    g_current = _previous;
    // Whatever is still out (a component someone else owns) keeps the pool until it is freed.
    if (_objectMemory != nullptr) _objectMemory->Retire();
}

Runtime& Runtime::Current() {
    assert(g_current != nullptr && "No engine runtime exists: create an engine::Runtime first");
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

BlockPool* Runtime::ObjectMemory() {
    if (!BlockPool::Enabled()) return nullptr;
    // Objects made while no runtime is current come from the shared pool.
    return g_current != nullptr ? g_current->_objectMemory : &BlockPool::Shared();
}

size_t Runtime::NewSystemSlot() {
    // Slots are numbered for the whole process, not per runtime, and the atomic lets several
    // threads ask at once.
    static std::atomic<size_t> next{0};
    return next++;
}

void Runtime::AddSystem(size_t slot, std::unique_ptr<EngineSystem> system) {
    EngineSystem* raw = system.get();
    // Slots without a system hold null: adding slot 5 to a table of 2 grows it to 6.
    if (slot >= _systemsBySlot.size()) _systemsBySlot.resize(slot + 1, nullptr);
    _systemsBySlot[slot] = raw;
    if (_walkingSystems > 0) {
        // Created during a walk: usable at once, stepped from the next phase on.
        _pendingSystems.push_back(std::move(system));
        return;
    }
    InsertSystem(std::move(system));
}

void Runtime::InsertSystem(std::unique_ptr<EngineSystem> system) {
    EngineSystem* raw = system.get();
    // The upper bound places a system after those of equal order, so with orders 0, 10 and 20 a
    // second 10 goes between 10 and 20.
    auto it = std::upper_bound(_systems.begin(), _systems.end(), raw->Order(),
                               [](int order, const std::unique_ptr<EngineSystem>& s) { return order < s->Order(); });
    _systems.insert(it, std::move(system));
}

void Runtime::WalkSystems(const std::function<void(EngineSystem&)>& f) {
    ++_walkingSystems;
    for (size_t i = 0; i < _systems.size(); ++i) f(*_systems[i]);
    --_walkingSystems;
    // Walks can nest, and only the end of the outermost one inserts. An insertion during a walk
    // would shift the indices, and a system could be stepped twice.
    if (_walkingSystems == 0 && !_pendingSystems.empty()) {
        std::vector<std::unique_ptr<EngineSystem>> pending;
        pending.swap(_pendingSystems);
        for (auto& system : pending) InsertSystem(std::move(system));
    }
}

// ---- Objects ----------------------------------------------------------------------------------

GameObject& Runtime::CreateObject(const std::string& name, Transform* parent, bool active) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject& go = *owned;
    go._activeSelf = active;
    auto transform = std::make_unique<Transform>();
    transform->_noUpdate = transform->_noLateUpdate = transform->_noFixedUpdate = true;
    go._transform = transform.get();
    transform->_gameObject = &go;
    transform->_transform = transform.get();
    transform->_sequence = NextComponentSequence();
    // Marked as created by hand, so ActivateComponent skips OnCreate for the transform.
    transform->_created = true;
    go._components.push_back(std::move(transform));
    _objects.push_back(std::move(owned));
    if (parent != nullptr) {
        go._transform->_parent = parent;
        parent->_children.push_back(go._transform);
    } else {
        _roots.push_back(go._transform);
    }
    if (_deferDepth > 0) {
        // RefreshActivity leaves a flagged object alone, so it stays inactive until the outermost
        // EndDeferredActivation.
        go._activationDeferred = true;
        _deferred.emplace_back(&go);
    } else {
        RefreshActivity(go);
    }
    return go;
}

void Runtime::BeginDeferredActivation() { ++_deferDepth; }

void Runtime::EndDeferredActivation() {
    if (_deferDepth == 0) return;
    if (--_deferDepth > 0) return;
    std::vector<Handle<GameObject>> deferred;
    // Swapped out because handlers run below may open a new deferral and add to _deferred.
    deferred.swap(_deferred);
    // All flags are cleared before the first refresh: refreshing a parent walks into its children,
    // and one still flagged would be skipped there. Its own turn later finds nothing left to
    // change.
    for (auto& h : deferred)
        if (GameObject* go = h.Get()) go->_activationDeferred = false;
    for (auto& h : deferred)
        if (GameObject* go = h.Get()) RefreshActivity(*go);
}

void Runtime::AddRoot(Transform& t, int index) {
    // An index outside the list, such as -1, appends.
    if (index < 0 || index >= static_cast<int>(_roots.size())) _roots.push_back(&t);
    else _roots.insert(_roots.begin() + index, &t);
}

void Runtime::RemoveRoot(Transform& t) { std::erase(_roots, &t); }

void Runtime::EndNotify() {
    // Destruction asked for outside a frame, from inside a notification, happens once it returns.
    if (--_notifyDepth == 0 && !_inFrame && (!_destroyQueue.empty() || !_componentDestroyQueue.empty()))
        FlushDestroyed();
}

void Runtime::ActivateComponent(Component& c) {
    NotifyScope scope(*this);
    GameObject& go = c.GetGameObject();
    if (!go._activeInHierarchy || c._destroyPending) return;
    if (!c._created) {
        // Set before the call, so activation triggered from within OnCreate does not run it a
        // second time.
        c._created = true;
        c.OnCreate();
    }
    // Checked afresh, because OnCreate may have disabled the component or deactivated or destroyed
    // its object.
    if (c._enabled && !c._enabledCalled && go._activeInHierarchy && !c._destroyPending) {
        c._enabledCalled = true;
        _scheduler->Add(c);
        c.OnEnable();
    }
}

void Runtime::DeactivateComponent(Component& c) {
    NotifyScope scope(*this);
    if (!c._enabledCalled) return;
    // Cleared first, so a nested call returns early and each OnEnable gets one OnDisable.
    c._enabledCalled = false;
    _scheduler->Remove(c);
    c.OnDisable();
}

void Runtime::SetActiveInHierarchy(GameObject& go, bool active) {
    go._activeInHierarchy = active;
    // Components keep their own copy of the state, so both must change together.
    for (auto& c : go._components) c->_objectActive = active;
}

void Runtime::RefreshActivity(GameObject& go) {
    NotifyScope scope(*this);
    Transform* parent = go._transform->_parent;
    bool parentActive = parent == nullptr || parent->GetGameObject()._activeInHierarchy;
    if (go._activationDeferred) return;
    bool now = go._activeSelf && parentActive && !go._destroyPending;
    // Without a change here nothing changes for the children either, so the walk stops.
    if (now == go._activeInHierarchy) return;
    SetActiveInHierarchy(go, now);
    if (now) {
        // Walked by index because a handler may add components and make the vector reallocate. A
        // handler may also deactivate the object, which ends the loop.
        for (size_t i = 0; i < go._components.size(); ++i) {
            if (!go._activeInHierarchy) break;
            ActivateComponent(*go._components[i]);
        }
    } else {
        _routines->StopOwnedByObject(go);
        for (size_t i = 0; i < go._components.size(); ++i) DeactivateComponent(*go._components[i]);
    }
    // Children follow, parents first; the list is copied because handlers may re-parent.
    std::vector<Transform*> children = go._transform->_children;
    for (Transform* child : children) {
        // A child that a handler moved to another parent is left out, since its activity no longer
        // depends on this object.
        if (child->_parent == go._transform) RefreshActivity(child->GetGameObject());
    }
}

void Runtime::QueueDestroy(GameObject& object) {
    if (object._destroyPending) return;
    _destroyQueue.emplace_back(&object);
    // Outside frames and notifications destruction happens before this returns, and the caller's
    // reference is then dead. The pending flag is set only when destruction starts, so an object
    // can be queued twice, and the second entry does nothing.
    if (!_inFrame && _notifyDepth == 0) FlushDestroyed();
}

void Runtime::QueueDestroy(Component& component) {
    if (component._destroyPending) return;
    _componentDestroyQueue.emplace_back(&component);
    if (!_inFrame && _notifyDepth == 0) FlushDestroyed();
}

void Runtime::DestroyComponentNow(Component& c) {
    if (c._destroyPending) return;
    // What OnDestroy destroys in turn waits until this object is done with (see DestroyNow).
    NotifyScope scope(*this);
    DeactivateComponent(c);
    // Set after deactivation, so OnDisable runs before the component counts as destroyed.
    c._destroyPending = true;
    _routines->StopOwnedBy(&c);
    if (c._created) c.OnDestroy();
}

void Runtime::DestroyNow(GameObject& go) {
    if (go._destroyPending) return;
    // An OnDestroy that destroys another object (a prop left in the world) queues it: flushed at once, it
    // would free this object while its own destruction still walks it.
    NotifyScope scope(*this);
    // Disable the subtree first (OnDisable, routines stop), then OnDestroy parents before children.
    go._destroyPending = true;
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        g->_destroyPending = true;
        const auto& children = g->_transform->_children;
        // Pushed in reverse so that siblings come off the stack in order: for children B and C, C
        // is pushed first and B is visited first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
    }
    for (GameObject* g : subtree) {
        // Objects that were already inactive have had their OnDisable.
        if (g->_activeInHierarchy) {
            SetActiveInHierarchy(*g, false);
            _routines->StopOwnedByObject(*g);
            for (auto& c : g->_components) DeactivateComponent(*c);
        }
    }
    for (GameObject* g : subtree) {
        // Stopped once more to catch routines started by the OnDisable handlers above and those of
        // objects that were inactive already.
        _routines->StopOwnedByObject(*g);
        for (auto& c : g->_components) {
            if (c->_destroyPending) continue;
            c->_destroyPending = true;
            if (c->_created) c->OnDestroy();
        }
    }
    Transform* t = go._transform;
    // Only the top of the subtree is unlinked. The memory stays until _objects is swept of pending
    // entries.
    if (t->_parent != nullptr) std::erase(t->_parent->_children, t);
    else RemoveRoot(*t);
    t->_parent = nullptr;
}

void Runtime::FlushDestroyed() {
    bool any = false;
    // Destruction can queue more destruction (OnDestroy handlers); loop until the queues are empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Handle<Component>> components;
        components.swap(_componentDestroyQueue);
        for (auto& h : components) {
            Component* c = h.Get();
            if (c == nullptr || c->_destroyPending) continue;
            DestroyComponentNow(*c);
            GameObject& owner = c->GetGameObject();
            // The component was only notified so far. Erasing the owning pointer frees it.
            std::erase_if(owner._components, [c](const auto& p) { return p.get() == c; });
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(_destroyQueue);
        for (auto& h : objects) {
            if (GameObject* go = h.Get()) {
                DestroyNow(*go);
                any = true;
            }
        }
    }
    if (any) std::erase_if(_objects, [](const auto& o) { return o->_destroyPending; });
}

void Runtime::NotifySceneUnloading() {
    WalkSystems([&](EngineSystem& s) { s.OnSceneUnloading(); });
}

void Runtime::DestroySceneObjects() {
    std::vector<Handle<GameObject>> doomed;
    // Only the root's flag counts: a persistent root keeps its whole subtree.
    for (Transform* t : _roots)
        if (!t->GetGameObject()._persistent) doomed.emplace_back(&t->GetGameObject());
    for (auto& h : doomed)
        if (GameObject* go = h.Get()) DestroyNow(*go);
    FlushDestroyed();
    // FlushDestroyed sweeps only when it destroyed an object itself, so the roots destroyed above
    // need this sweep.
    std::erase_if(_objects, [](const auto& o) { return o->_destroyPending; });
}

// ---- Frame loop -------------------------------------------------------------------------------

int Runtime::MaxFixedSteps() {
    const double fixed = Time::_fixedDeltaTime;
    // Written as a negation so NaN is caught too. A cap of 1 keeps the loop in RunFixedSteps
    // finite for a zero step.
    if (!(fixed > 0.0)) return 1;
    // With a maximum delta of 0.1 and a step of 0.02 this gives 5 + 1 = 6. The small subtraction
    // keeps rounding from lifting the 5 to 6, and the extra step leaves room for time carried
    // over.
    return static_cast<int>(std::ceil(Time::_maximumDeltaTime / fixed - 1e-6)) + 1;
}

void Runtime::RunFixedSteps() {
    _fixedAccumulator += Time::_deltaTime;
    int steps = 0;
    const double fixed = Time::_fixedDeltaTime;
    const int maxSteps = MaxFixedSteps();
    // A delta of 0.05 with a step of 0.02 runs two steps and carries 0.01 into the next frame. The
    // tolerance keeps a sum just short of a full step from slipping by a frame.
    while (_fixedAccumulator + 1e-9 >= fixed && steps < maxSteps) {
        _fixedAccumulator -= fixed;
        ++steps;
        Time::_fixedTime += fixed;
        Time::_inFixedStep = true;
        _scheduler->RunFixedUpdate();
        WalkSystems([&](EngineSystem& s) { s.FixedStep(Time::_fixedDeltaTime); });
        _routines->ResumeFixed();
        Time::_inFixedStep = false;
    }
    // Past the cap the remaining time is dropped, so a long stall cannot snowball.
    if (steps == maxSteps && _fixedAccumulator > fixed) _fixedAccumulator = 0.0;
    // Game time reads the same inside and outside the fixed step by the end of the frame.
}

void Runtime::Step(float unscaledDeltaTime) {
    if (_inFrame) {
        Log::Error("Runtime::Step called inside a frame");
        return;
    }
    _inFrame = true;
    // The negated test turns NaN as well as negative input into 0.
    if (!(unscaledDeltaTime >= 0.0f)) unscaledDeltaTime = 0.0f;
    // 1. clocks
    Time::_unscaledDeltaTime = unscaledDeltaTime;
    Time::_unscaledTime += unscaledDeltaTime;
    // Only game time is scaled and capped: at scale 1 with a cap of 0.1, a stall of 1 second moves
    // it by 0.1 and the unscaled clock by 1.
    Time::_deltaTime = std::min(unscaledDeltaTime * Time::_timeScale, Time::_maximumDeltaTime);
    Time::_time += Time::_deltaTime;
    ++Time::_frameCount;
    // 2. input and other early work
    WalkSystems([&](EngineSystem& s) { s.EarlyUpdate(); });
    // 3. first frames
    _scheduler->RunStarts();
    // 4. fixed steps
    RunFixedSteps();
    // 5. updates, 6. routines
    _scheduler->RunStarts();
    _scheduler->RunUpdate();
    _routines->ResumeFrame();
    // 7. systems
    WalkSystems([&](EngineSystem& s) { s.Update(); });
    // 8. late updates
    _scheduler->RunLateUpdate();
    WalkSystems([&](EngineSystem& s) { s.LateUpdate(); });
    // 9. drawing, 10. end of frame
    WalkSystems([&](EngineSystem& s) { s.Render(); });
    _routines->ResumeEndOfFrame();
    // 11. deferred destruction, 12. scene loads
    _inFrame = false;
    // _inFrame is already false, so destruction asked for by the scene loads below no longer waits
    // for a frame to end.
    FlushDestroyed();
    _scenes->ProcessPending();
}

void Runtime::StepFrames(int frames, float unscaledDeltaTime) {
    for (int i = 0; i < frames && !_quitRequested; ++i) Step(unscaledDeltaTime);
}

void Runtime::StepSeconds(float seconds, float unscaledDeltaTime) {
    // The tolerance keeps rounding from adding a frame: 1 second in steps of 0.25 takes 4.
    double end = Time::_unscaledTime + seconds - 1e-9;
    while (Time::_unscaledTime < end && !_quitRequested) Step(unscaledDeltaTime);
}

std::vector<Handle<Component>> Runtime::ActiveComponents() const {
    // Handles, since a notified component may destroy others before their turn.
    std::vector<Handle<Component>> targets;
    for (const auto& go : _objects) {
        if (go->_destroyPending || !go->_activeInHierarchy) continue;
        for (const auto& c : go->_components)
            if (c->IsActiveAndEnabled()) targets.emplace_back(c.get());
    }
    return targets;
}

void Runtime::SetFocus(bool hasFocus) {
    if (_hasFocus == hasFocus) return;
    _hasFocus = hasFocus;
    std::vector<Handle<Component>> targets = ActiveComponents();
    for (auto& h : targets)
        if (Component* c = h.Get()) c->OnApplicationFocus(hasFocus);
}

void Runtime::Quit() {
    if (_quitDone) return;
    _quitDone = true;
    _quitRequested = true;
    if (_hasFocus) SetFocus(false);
    // Collected after the focus handlers have run, since they may have changed which components
    // are active.
    std::vector<Handle<Component>> targets = ActiveComponents();
    for (auto& h : targets)
        if (Component* c = h.Get()) c->OnApplicationQuit();
}

} // namespace engine

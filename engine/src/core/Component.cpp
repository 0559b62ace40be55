/*
 * Keeps a component's enabled flag and hands activation and routines to the current Runtime, after
 * checking that the owning object is in a state to take them.
 */
#include "engine/core/Component.h"

#include "core/RoutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::Name() const { return _gameObject->Name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The new flag is already stored, so on an inactive, uncreated or dying component the change
    // is remembered without activating anything.
    if (_gameObject == nullptr || !_gameObject->ActiveInHierarchy() || !_created || _destroyPending) return;
    Runtime& rt = Runtime::Current();
    if (enabled) rt.ActivateComponent(*this);
    else rt.DeactivateComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The enabled flag is not tested, so a disabled component on an active object can still start
    // routines.
    if (_gameObject == nullptr || !_gameObject->ActiveInHierarchy() || _destroyPending) {
        Log::Error("Routine couldn't be started because the object '" + (_gameObject ? _gameObject->Name() : std::string()) +
                   "' is inactive");
        return RoutineHandle();
    }
    return RoutineHandle(Runtime::Current().Routines().Start(this, std::move(routine)));
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { Runtime::Current().Routines().StopOwnedBy(this); }

} // namespace engine

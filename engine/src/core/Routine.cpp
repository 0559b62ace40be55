/*
 * Implements the coroutine side of routines: ownership of the coroutine frame, the awaiters and
 * the factories for waits. A suspended routine leaves a WaitSpec in its promise, and
 * RoutineScheduler reads it in later passes to decide when to resume. The handles for routines and
 * delayed calls carry only an id, so they may outlive both the work and the Runtime.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {

// ---- Routine ----------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Rethrowing is how the handler gets at the exception's type. Nothing is passed on, so the
    // coroutine goes to its final suspend point as if it had returned.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped on an error: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held until now is destroyed first, then the source is emptied, so one frame
        // never has two owners.
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// A missing or empty child counts as finished, and the parent goes on without suspending.
bool Routine::Awaiter::await_ready() { return child == nullptr || !child->Valid(); }

bool Routine::Awaiter::await_suspend(HandleType parent) {
    RoutineScheduler& scheduler = Runtime::Current().Routines();
    // The child belongs to the same owner as the parent, so both stop together.
    childId = scheduler.StartNested(std::move(*child));
    WaitSpec spec;
    spec.kind = WaitKind::Routine;
    spec.routineId = childId;
    parent.promise().wait = std::move(spec);
    // A child that finished within its first run lets the parent go on at once.
    return scheduler.IsRunning(childId);
}

// ---- RoutineHandle ----------------------------------------------------------------------------

bool RoutineHandle::IsRunning() const {
    // Id 0 means no routine. HasCurrent is asked first because Current asserts when there is no
    // runtime.
    return _id != 0 && Runtime::HasCurrent() && Runtime::Current().Routines().IsRunning(_id);
}

void RoutineHandle::Stop() {
    if (_id != 0 && Runtime::HasCurrent()) Runtime::Current().Routines().Stop(_id);
    _id = 0;
}

bool RoutineHandle::Awaiter::await_ready() const { return !RoutineHandle(id).IsRunning(); }

void RoutineHandle::Awaiter::await_suspend(Routine::HandleType h) const {
    WaitSpec spec;
    spec.kind = WaitKind::Routine;
    spec.routineId = id;
    h.promise().wait = std::move(spec);
}

// ---- Waits ------------------------------------------------------------------------------------

detail::WaitAwaiter NextFrame() { return {WaitSpec{}}; }

detail::WaitAwaiter WaitForSeconds(float seconds) {
    WaitSpec spec;
    spec.kind = WaitKind::Seconds;
    // The deadline is fixed here, when the wait is made: 2 seconds asked for at 10.0 end in the
    // first frame pass at 12.0 or later. IsDue must read the same clock.
    spec.until = Time::TimeSinceStart() + static_cast<double>(seconds);
    return {std::move(spec)};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    WaitSpec spec;
    spec.kind = WaitKind::RealSeconds;
    spec.until = Time::UnscaledTime() + static_cast<double>(seconds);
    return {std::move(spec)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    WaitSpec spec;
    spec.kind = WaitKind::Until;
    // The scheduler calls the predicate once per frame pass, so what it captures by reference must
    // live as long as the wait.
    spec.predicate = std::move(condition);
    return {std::move(spec)};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    WaitSpec spec;
    spec.kind = WaitKind::While;
    spec.predicate = std::move(condition);
    return {std::move(spec)};
}

detail::WaitAwaiter WaitForFixedUpdate() {
    WaitSpec spec;
    spec.kind = WaitKind::FixedStep;
    return {std::move(spec)};
}

detail::WaitAwaiter WaitForEndOfFrame() {
    WaitSpec spec;
    spec.kind = WaitKind::EndOfFrame;
    return {std::move(spec)};
}

detail::WaitAwaiter WaitCustom(std::shared_ptr<CustomWait> wait) {
    WaitSpec spec;
    spec.kind = WaitKind::Custom;
    spec.custom = std::move(wait);
    return {std::move(spec)};
}

// ---- DelayedCall ------------------------------------------------------------------------------

DelayedCall DelayedCall::After(float seconds, std::function<void()> action, bool realTime, Component* owner) {
    return DelayedCall(Runtime::Current().Routines().AddDelayedCall(seconds, std::move(action), realTime, owner));
}

void DelayedCall::Cancel() {
    if (_id != 0 && Runtime::HasCurrent()) Runtime::Current().Routines().CancelDelayedCall(_id);
    _id = 0;
}

bool DelayedCall::IsPending() const {
    return _id != 0 && Runtime::HasCurrent() && Runtime::Current().Routines().IsDelayedCallPending(_id);
}

} // namespace engine

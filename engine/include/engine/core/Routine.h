#pragma once
// Resumable routines as C++20 coroutines. A routine is a function returning Routine that uses
// co_await on the waits below. Start it on a component (Component::StartRoutine); it runs at once up
// to its first wait and is then resumed by the runtime after the frame's updates (fixed-step waits in
// the fixed step, end-of-frame waits after rendering). Routines stop when their object is deactivated
// or destroyed, or by handle; a stopped routine's frame is destroyed at once (or when it next
// suspends, if it stops itself), so locals are cleaned up.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"

namespace engine {

class Component;

/// A wait that is polled once per frame until KeepWaiting() returns false.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool KeepWaiting() = 0;
};

enum class WaitKind { NextFrame, Seconds, RealSeconds, Until, While, FixedStep, EndOfFrame, Routine, Custom };

struct WaitSpec {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0.0;  // Seconds / RealSeconds: the clock value to reach
    std::function<bool()> predicate;
    uint64_t routineId = 0;
    std::shared_ptr<CustomWait> custom;
};

class Routine {
public:
    struct promise_type {
        WaitSpec wait;
        uint64_t id = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    HandleType Release() {
        HandleType h = _handle;
        _handle = {};
        return h;
    }

    // Awaiting a routine starts it on the same owner and waits for it to finish.
    struct Awaiter {
        Routine* child;
        uint64_t childId = 0;
        bool await_ready();
        bool await_suspend(HandleType parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{this}; }

private:
    HandleType _handle;
};

/// Names a running routine; stopping through an empty or finished handle does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : _id(id) {}
    uint64_t Id() const { return _id; }
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

    struct Awaiter {
        uint64_t id;
        bool await_ready() const;
        void await_suspend(Routine::HandleType h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{_id}; }

private:
    uint64_t _id = 0;
};

namespace detail {
struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) { h.promise().wait = std::move(spec); }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Waits until the next frame's routine pass.
detail::WaitAwaiter NextFrame();
/// Waits the given seconds of scaled game time (zero or less: the next frame).
detail::WaitAwaiter WaitForSeconds(float seconds);
/// Waits the given seconds of real time, unaffected by the time scale.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
/// Waits until the condition holds (checked once per frame, first on the next frame).
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
/// Waits while the condition holds.
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);
/// Waits for the next fixed step.
detail::WaitAwaiter WaitForFixedUpdate();
/// Waits until after this frame has been rendered.
detail::WaitAwaiter WaitForEndOfFrame();
/// Waits on a custom condition object, polled each frame.
detail::WaitAwaiter WaitCustom(std::shared_ptr<CustomWait> wait);

/// A call made after a delay, in scaled game time or real time; cancellable.
class DelayedCall {
public:
    DelayedCall() = default;
    explicit DelayedCall(uint64_t id) : _id(id) {}
    /// Schedules `action` after `seconds`. With an owner, the call is dropped if the owner is
    /// destroyed or deactivated first.
    static DelayedCall After(float seconds, std::function<void()> action, bool realTime = false,
                             Component* owner = nullptr);
    void Cancel();
    bool IsPending() const;

private:
    uint64_t _id = 0;
};

} // namespace engine

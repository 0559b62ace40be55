#pragma once
// Owns every running routine and delayed call and resumes them when their waits are over.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    ~RoutineScheduler();

    uint64_t Start(Component* owner, Routine routine);
    /// Starts a routine owned by the owner of the routine running now.
    uint64_t StartNested(Routine routine);
    void Stop(uint64_t id);
    void StopOwnedBy(const Component* owner);
    void StopOwnedByObject(const GameObject& object);
    void StopAll();
    bool IsRunning(uint64_t id) const;
    size_t RunningCount() const { return _index.size(); }

    /// Resumes routines whose waits are over; `fixed` / `endOfFrame` select those passes.
    void ResumeFrame();
    void ResumeFixed();
    void ResumeEndOfFrame();

    uint64_t AddDelayedCall(float seconds, std::function<void()> action, bool realTime, Component* owner);
    void CancelDelayedCall(uint64_t id);
    bool IsDelayedCallPending(uint64_t id) const;

    /// The id of the routine being resumed right now (0 outside routines).
    uint64_t CurrentRoutine() const { return _current; }

private:
    struct Entry {
        uint64_t id = 0;
        Routine::HandleType handle;
        Handle<Component> owner;
        const GameObject* ownerObject = nullptr;
        bool hasOwner = false;
        bool stopRequested = false;
        int64_t suspendFrame = 0;
        int64_t suspendFixedStep = 0;
    };
    struct Delayed {
        uint64_t id = 0;
        double due = 0.0;
        bool realTime = false;
        std::function<void()> action;
        Handle<Component> owner;
        bool hasOwner = false;
        bool cancelled = false;
    };
    enum class Pass { Frame, Fixed, EndOfFrame };

    void ResumeEntry(size_t slot);
    bool IsDue(const Entry& e, Pass pass) const;
    void Finish(size_t slot);
    void Compact();
    void RunDelayedCalls();

    std::vector<Entry> _entries;
    std::unordered_map<uint64_t, size_t> _index;  // id -> position in _entries (live entries only)
    std::vector<Delayed> _delayed;
    uint64_t _nextId = 0;
    uint64_t _current = 0;
    std::vector<uint64_t> _running;  // resume stack, innermost last
    int64_t _fixedSteps = 0;
    bool _needsCompact = false;
    int _passDepth = 0;
};

} // namespace engine

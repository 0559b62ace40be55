/*
 * Keeps routines in a vector with an id-to-position index and resumes the due ones in three
 * passes: frame, fixed step and end of frame. A routine runs at once when started, up to its first
 * wait, and ResumeEntry hands it to Finish when it is done or was asked to stop. While a pass or a
 * resume is under way, finished entries only get id 0, and Compact removes them when the depth is
 * back at zero, so positions stay valid meanwhile. Delayed calls run after the routines of the
 * frame pass.
 */
#include "core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { StopAll(); }

uint64_t RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    Entry e;
    // Ids start at 1, which leaves 0 to mean none. Delayed calls draw from the same counter.
    e.id = ++_nextId;
    e.handle = routine.Release();
    e.handle.promise().id = e.id;
    if (owner != nullptr) {
        e.owner = Handle<Component>(owner);
        // Only compared, never dereferenced, so it still matches the object after the component
        // itself is gone.
        e.ownerObject = &owner->GetGameObject();
        e.hasOwner = true;
    }
    _index[e.id] = _entries.size();
    _entries.push_back(std::move(e));
    // The id is copied because the resume may finish the routine and compact its entry away.
    uint64_t id = _entries.back().id;
    ResumeEntry(_entries.size() - 1);
    return id;
}

uint64_t RoutineScheduler::StartNested(Routine routine) {
    // Outside routines _current is 0, which is not in the index, so the child starts without an
    // owner.
    Component* owner = nullptr;
    auto it = _index.find(_current);
    if (it != _index.end()) owner = _entries[it->second].owner.Get();
    return Start(owner, std::move(routine));
}

void RoutineScheduler::ResumeEntry(size_t slot) {
    // Resumes nest when a routine starts another, so the outer id is put back afterwards.
    uint64_t previous = _current;
    uint64_t id = _entries[slot].id;
    _current = id;
    _running.push_back(id);
    Routine::HandleType h = _entries[slot].handle;
    ++_passDepth;
    h.resume();
    --_passDepth;
    _running.pop_back();
    _current = previous;
    // The vector may have grown while the routine ran: look the entry up again.
    auto it = _index.find(id);
    if (it == _index.end()) return;
    Entry& e = _entries[it->second];
    // Stamped after the run, so a wait begun in frame 7 is first checked in frame 8.
    e.suspendFrame = Time::FrameCount();
    e.suspendFixedStep = _fixedSteps;
    if (e.stopRequested || e.handle.done()) Finish(it->second);
}

void RoutineScheduler::Finish(size_t slot) {
    Entry& e = _entries[slot];
    if (e.handle) {
        Routine::HandleType h = e.handle;
        // The entry is cleared and unindexed before the frame is destroyed: destructors of the
        // routine's locals may call back in, and a Stop on this id then finds nothing.
        e.handle = {};
        _index.erase(e.id);
        e.id = 0;
        h.destroy();
    }
    _needsCompact = true;
    if (_passDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (!_needsCompact || _passDepth != 0) return;
    std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
    _index.clear();
    // Removal shifts the entries behind it, so the whole index is rebuilt.
    for (size_t i = 0; i < _entries.size(); ++i) _index[_entries[i].id] = i;
    _needsCompact = false;
}

void RoutineScheduler::Stop(uint64_t id) {
    auto it = _index.find(id);
    if (it == _index.end()) return;
    Entry& e = _entries[it->second];
    e.stopRequested = true;
    // A routine that is running now (itself, or one further up the resume stack that started the
    // caller) cannot be destroyed mid-run: it is destroyed when it next suspends.
    if (std::find(_running.begin(), _running.end(), id) != _running.end()) return;
    Finish(it->second);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    // Ids are collected first, since Stop may compact the vector this loop walks.
    std::vector<uint64_t> ids;
    for (const Entry& e : _entries)
        if (e.id != 0 && e.hasOwner && e.owner.Get() == owner) ids.push_back(e.id);
    for (uint64_t id : ids) Stop(id);
    for (Delayed& d : _delayed)
        if (d.hasOwner && d.owner.Get() == owner) d.cancelled = true;
}

void RoutineScheduler::StopOwnedByObject(const GameObject& object) {
    std::vector<uint64_t> ids;
    for (const Entry& e : _entries)
        if (e.id != 0 && e.hasOwner && e.ownerObject == &object) ids.push_back(e.id);
    for (uint64_t id : ids) Stop(id);
    for (Delayed& d : _delayed) {
        if (!d.hasOwner) continue;
        Component* c = d.owner.Get();
        if (c == nullptr || &c->GetGameObject() == &object) d.cancelled = true;
    }
}

void RoutineScheduler::StopAll() {
    std::vector<uint64_t> ids;
    for (const Entry& e : _entries)
        if (e.id != 0) ids.push_back(e.id);
    for (uint64_t id : ids) Stop(id);
    _delayed.clear();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    auto it = _index.find(id);
    return it != _index.end() && !_entries[it->second].stopRequested;
}

bool RoutineScheduler::IsDue(const Entry& e, Pass pass) const {
    const WaitSpec& w = e.handle.promise().wait;
    switch (w.kind) {
    // ResumeFixed raises the counter before its pass: a wait begun during the pass of step 5 is
    // due at step 6, while one begun after step 4 and before that pass is due at step 5.
    case WaitKind::FixedStep: return pass == Pass::Fixed && _fixedSteps > e.suspendFixedStep;
    case WaitKind::EndOfFrame: return pass == Pass::EndOfFrame;
    default: break;
    }
    // Every other wait is checked once per frame, never in the frame it began.
    if (pass != Pass::Frame || Time::FrameCount() <= e.suspendFrame) return false;
    switch (w.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return Time::TimeSinceStart() >= w.until;
    case WaitKind::RealSeconds: return Time::UnscaledTime() >= w.until;
    case WaitKind::Until: return !w.predicate || w.predicate();
    case WaitKind::While: return !w.predicate || !w.predicate();
    case WaitKind::Routine: return !IsRunning(w.routineId);
    case WaitKind::Custom: return !w.custom || !w.custom->KeepWaiting();
    default: return false;
    }
}

void RoutineScheduler::ResumeFrame() {
    // Routines started during the pass lie past this count. They have already run up to their
    // first wait.
    size_t count = _entries.size();
    ++_passDepth;
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
        if (_entries[i].id == 0 || _entries[i].stopRequested) continue;
        if (_entries[i].hasOwner) {
            Component* owner = _entries[i].owner.Get();
            // A routine whose owner is gone or inactive is ended here, not paused.
            if (owner == nullptr || !owner->GetGameObject().ActiveInHierarchy()) {
                Finish(i);
                continue;
            }
        }
        if (IsDue(_entries[i], Pass::Frame)) ResumeEntry(i);
    }
    --_passDepth;
    RunDelayedCalls();
    Compact();
}

void RoutineScheduler::ResumeFixed() {
    ++_fixedSteps;
    size_t count = _entries.size();
    ++_passDepth;
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
        if (_entries[i].id == 0 || _entries[i].stopRequested) continue;
        if (IsDue(_entries[i], Pass::Fixed)) ResumeEntry(i);
    }
    --_passDepth;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    size_t count = _entries.size();
    ++_passDepth;
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
        if (_entries[i].id == 0 || _entries[i].stopRequested) continue;
        if (IsDue(_entries[i], Pass::EndOfFrame)) ResumeEntry(i);
    }
    --_passDepth;
    Compact();
}

uint64_t RoutineScheduler::AddDelayedCall(float seconds, std::function<void()> action, bool realTime,
                                          Component* owner) {
    Delayed d;
    d.id = ++_nextId;
    d.realTime = realTime;
    d.due = (realTime ? Time::UnscaledTime() : Time::TimeSinceStart()) + static_cast<double>(seconds);
    d.action = std::move(action);
    if (owner != nullptr) {
        d.owner = Handle<Component>(owner);
        d.hasOwner = true;
    }
    _delayed.push_back(std::move(d));
    return _delayed.back().id;
}

void RoutineScheduler::CancelDelayedCall(uint64_t id) {
    for (Delayed& d : _delayed)
        if (d.id == id) d.cancelled = true;
}

bool RoutineScheduler::IsDelayedCallPending(uint64_t id) const {
    for (const Delayed& d : _delayed)
        if (d.id == id) return !d.cancelled;
    return false;
}

void RoutineScheduler::RunDelayedCalls() {
    if (_delayed.empty()) return;
    // Both clocks are read once, so all calls of this round are judged against the same time.
    double now = Time::TimeSinceStart();
    double real = Time::UnscaledTime();
    // Calls may schedule more calls; walk by index over those that existed at the start.
    size_t count = _delayed.size();
    for (size_t i = 0; i < count && i < _delayed.size(); ++i) {
        if (_delayed[i].cancelled) continue;
        if (_delayed[i].hasOwner) {
            Component* owner = _delayed[i].owner.Get();
            if (owner == nullptr || !owner->GetGameObject().ActiveInHierarchy()) {
                _delayed[i].cancelled = true;
                continue;
            }
        }
        double clock = _delayed[i].realTime ? real : now;
        if (clock < _delayed[i].due) continue;
        // Marked before it runs, so it cannot run twice and no longer reads as pending inside its
        // own action.
        _delayed[i].cancelled = true;
        // Moved out first, because the action may schedule calls and make the vector reallocate
        // under it.
        std::function<void()> action = std::move(_delayed[i].action);
        if (action) action();
    }
    std::erase_if(_delayed, [](const Delayed& d) { return d.cancelled; });
}

} // namespace engine

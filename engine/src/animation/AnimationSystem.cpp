#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem::~AnimationSystem() {
    for (const Entry& e : _entries)
        if (e.animator != nullptr) {
            e.animator->_system = nullptr;
            e.animator->_resting = false;
        }
}

void AnimationSystem::Update() {
    _updating = true;
    const uint32_t frame = _frame;
    _scaledSteps[frame % RestFrames] = Time::DeltaTime();
    _unscaledSteps[frame % RestFrames] = Time::UnscaledDeltaTime();
    // By index, up to the count at the start: animators enabled by an event start next frame, and
    // ones disabled during the walk leave a hole that is closed afterwards.
    const size_t count = _entries.size();
    // Animators lie all over the heap and the frame before left none in the cache: each is asked for a few
    // ahead, so that its memory arrives while the ones before it advance. Resting ones are not fetched.
    constexpr size_t Ahead = 4;
    for (size_t i = 0; i < std::min(Ahead, count); ++i)
        if (_entries[i].restingSince == Playing)
            if (Animator* next = _entries[i].animator) next->Prefetch();
    for (size_t i = 0; i < count; ++i) {
        _walkIndex = i;
        if (i + Ahead < count && _entries[i + Ahead].restingSince == Playing)
            if (Animator* next = _entries[i + Ahead].animator) next->Prefetch();
        if (i + 1 < count && _entries[i + 1].restingSince == Playing)
            if (Animator* next = _entries[i + 1].animator) next->Prefetch(true);
        Animator* animator = _entries[i].animator;
        if (animator == nullptr) continue;
        if (const uint32_t since = _entries[i].restingSince; since != Playing) {
            // The ring holds RestFrames steps: one that has rested that long is brought up to date now.
            if (frame + 1 - since < RestFrames) continue;
            Replay(*animator, since, frame + 1);
            _entries[i].restingSince = frame + 1;
            continue;
        }
        animator->Advance(animator->UsesUnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        // Its receivers may have switched it off (a hole now) or moved it on; only one still here may rest.
        if (_entries[i].animator == animator && animator->_system == this && animator->IsQuiet()) {
            _entries[i].restingSince = frame + 1;
            animator->_resting = true;
        }
    }
    _frame = frame + 1;
    _updating = false;
    if (_holes) {
        std::erase_if(_entries, [](const Entry& e) { return e.animator == nullptr; });
        for (size_t i = 0; i < _entries.size(); ++i) _entries[i].animator->_systemSlot = static_cast<uint32_t>(i);
        _holes = false;
    }
}

void AnimationSystem::Replay(Animator& animator, uint32_t from, uint32_t to) const {
    const auto& steps = animator.UsesUnscaledTime() ? _unscaledSteps : _scaledSteps;
    for (uint32_t f = from; f != to; ++f) animator.PlayRestedFrame(steps[f % RestFrames]);
}

void AnimationSystem::CatchUp(Animator& animator, bool keepResting) {
    const uint32_t slot = animator._systemSlot;
    if (animator._system != this || slot >= _entries.size() || _entries[slot].animator != &animator) return;
    Entry& entry = _entries[slot];
    if (entry.restingSince == Playing) return;
    // In the middle of the walk, an animator already passed over has missed this frame too; one still to
    // come is advanced in its turn.
    const uint32_t end = _updating && slot < _walkIndex ? _frame + 1 : _frame;
    Replay(animator, entry.restingSince, end);
    if (keepResting) {
        entry.restingSince = end;
        return;
    }
    entry.restingSince = Playing;
    animator._resting = false;
    // Passed over this frame already: it has had the frame's time, and plays on from the next.
}

void AnimationSystem::Register(Animator& animator) {
    if (animator._system == this && animator._systemSlot < _entries.size() &&
        _entries[animator._systemSlot].animator == &animator)
        return;
    animator._system = this;
    animator._systemSlot = static_cast<uint32_t>(_entries.size());
    animator._resting = false;
    _entries.push_back(Entry{&animator, Playing});
}

void AnimationSystem::Unregister(Animator& animator) {
    const uint32_t slot = animator._systemSlot;
    if (animator._system != this || slot >= _entries.size() || _entries[slot].animator != &animator) return;
    CatchUp(animator, false);
    animator._system = nullptr;
    animator._systemSlot = UINT32_MAX;
    if (_updating) {
        _entries[slot] = Entry{};
        _holes = true;
    } else {
        _entries.erase(_entries.begin() + slot);
        for (size_t i = slot; i < _entries.size(); ++i) _entries[i].animator->_systemSlot = static_cast<uint32_t>(i);
    }
}

int AnimationSystem::AnimatorCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.animator != nullptr; }));
}

int AnimationSystem::RestingCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [](const Entry& e) { return e.animator != nullptr && e.restingSince != Playing; }));
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(const std::string& relativePath) {
    auto it = _controllers.find(relativePath);
    if (it != _controllers.end()) return it->second;
    AnimatorController::LoadResult result = AnimatorController::Load(relativePath);
    _controllers.emplace(relativePath, result.controller);
    return result.controller;
}

} // namespace engine

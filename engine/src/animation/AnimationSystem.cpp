#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::Update() {
    _updating = true;
    // By index, up to the count at the start: animators enabled by an event start next frame, and
    // ones disabled during the walk leave a hole that is closed afterwards.
    const size_t count = _animators.size();
    // Animators lie all over the heap and the frame before left none in the cache: each is asked for a few
    // ahead, so that its memory arrives while the ones before it advance.
    constexpr size_t Ahead = 4;
    for (size_t i = 0; i < std::min(Ahead, count); ++i)
        if (Animator* next = _animators[i]) next->Prefetch();
    for (size_t i = 0; i < count; ++i) {
        if (i + Ahead < count)
            if (Animator* next = _animators[i + Ahead]) next->Prefetch();
        if (i + 1 < count)
            if (Animator* next = _animators[i + 1]) next->Prefetch(true);
        Animator* animator = _animators[i];
        if (animator == nullptr) continue;
        animator->Advance(animator->UsesUnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
    _updating = false;
    if (_holes) {
        std::erase(_animators, nullptr);
        _holes = false;
    }
}

void AnimationSystem::Register(Animator& animator) {
    if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) _animators.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    auto it = std::find(_animators.begin(), _animators.end(), &animator);
    if (it == _animators.end()) return;
    if (_updating) {
        *it = nullptr;
        _holes = true;
    } else {
        _animators.erase(it);
    }
}

int AnimationSystem::AnimatorCount() const {
    return static_cast<int>(std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a != nullptr; }));
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(const std::string& relativePath) {
    auto it = _controllers.find(relativePath);
    if (it != _controllers.end()) return it->second;
    AnimatorController::LoadResult result = AnimatorController::Load(relativePath);
    _controllers.emplace(relativePath, result.controller);
    return result.controller;
}

} // namespace engine

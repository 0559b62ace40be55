/*
 * Passes the animator's named events on to this component's own events, so listeners need not know
 * the animator. Without an animator on the same object nothing is registered.
 */
#include "combat/AnimatorEventTransmitter.h"

#include "engine/animation/Animator.h"

void AnimatorEventTransmitter::OnCreate() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    _animator.Reset(animator);
    if (animator == nullptr) return;
    animator->AddEventReceiver("AnimationEvent", [this](const engine::AnimationEvent& e) { AnimationEvent(e.stringParameter); },
                               this);
    animator->AddEventReceiver("AnimationEventFloat",
                               [this](const engine::AnimationEvent& e) { AnimationEventFloat(e.floatParameter); }, this);
}

#pragma once
// Sits next to an enemy model's animator and forwards the clips' named events: "AnimationEvent" with a text
// ("Attack", "AttackCompleted") to the attack behaviours, "AnimationEventFloat" with a number to the unit's
// navigation (animations that slow the walk down).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

class AnimatorEventTransmitter : public engine::Component {
public:
    engine::Event<const std::string&> AnimationEventStringTriggered;
    engine::Event<float> AnimationEventFloatTriggered;

    /// Targets of the model's animation events.
    void AnimationEvent(const std::string& id) { AnimationEventStringTriggered.Raise(id); }
    void AnimationEventFloat(float value) { AnimationEventFloatTriggered.Raise(value); }

    engine::Animator* GetAnimator() const { return _animator.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Handle<engine::Animator> _animator;
};

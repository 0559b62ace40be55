#pragma once
// Feeds an upgraded speed into an animator's speed parameter (a worker that works faster once upgraded).
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AnimationSpeedUpgrader : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    std::string animationSpeedParameterName = "Speed";
    float multiplier = 1.0f;

    void OnUpgradedAnimationSpeed(float newSpeed);

protected:
    void OnCreate() override { _animationSpeedTriggerHash = engine::Animator::StringToHash(animationSpeedParameterName); }

private:
    int _animationSpeedTriggerHash = 0;
};

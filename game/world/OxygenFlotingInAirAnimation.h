#pragma once
// Floats the collectable on a small looping figure around where it starts (an oxygen bubble in the air).
#include "engine/tween/Tween.h"
#include "world/CollectableIdleAnimation.h"

class OxygenFlotingInAirAnimation : public CollectableIdleAnimation {
public:
    static constexpr float LoopDuration = 5.0f;  ///< [Units: s]

    void StartAnimation() override;
    void StopAnimation() override;

private:
    engine::Tween _pathTween;
};

#pragma once
// A bite in front of the enemy with a warning: a cone on the ground fills while the bite winds up.
#include "combat/SimpleMeleeAttackBehaviour.h"

class StandartConeFillPreview;

class WithPreviewMeleeAttackBehaviour : public SimpleMeleeAttackBehaviour {
public:
    engine::Handle<StandartConeFillPreview> coneFillPreview;
    /// [Units: s] how long the cone takes to fill.
    float gettingReadyTime = 0.3f;

    void PerformAttack() override;
};

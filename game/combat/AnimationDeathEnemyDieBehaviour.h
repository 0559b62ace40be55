#pragma once
// The plain death: the "Death" animation, a wait, and optionally a slow sink into the ground.
#include <functional>

#include "combat/EnemyDieBehaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class EnemyAnimatorController;

class AnimationDeathEnemyDieBehaviour : public EnemyDieBehaviour {
public:
    /// [Units: s] how long it takes to sink.
    static constexpr float GoUndergroundDuration = 2.0f;

    bool goUndergroundAfterDeath = false;
    /// [Units: s]
    float animationWaitTime = 1.0f;
    /// [Units: m]
    float goUndergroundDistance = 1.5f;

    void ExecuteDeath(std::function<void()> onCompletedDying) override;

protected:
    void OnCreate() override;

private:
    engine::Routine DeathRoutine();

    engine::Handle<EnemyAnimatorController> _animatorController;
    std::function<void()> _onCompletedDying;
};

#pragma once
// A slam all around the enemy: a circle fills on the ground while the enemy winds up, then everything within
// the attack range is hit. The enemy stands still meanwhile; a slam that has not landed after 5 s gives up.
#include <array>
#include <string>

#include "combat/EnemyAttackBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}
class AnimatorEventTransmitter;
class StandartCircularFillPreview;

class AreaSimpleMeleeAttackBehaviour : public EnemyAttackBehaviour {
public:
    static constexpr int HitBufferSize = 7;

    /// [Units: s] from the start to the blow.
    float gettingReadyTime = 0.8f;
    /// Only drawn by editors.
    engine::Vector3 hitOffset;
    std::string attackAnimParameter = "Attack";
    engine::Handle<StandartCircularFillPreview> attackPreview;
    engine::Handle<AnimatorEventTransmitter> animatorEventTransmitter;

    void PerformAttack() override;
    void TerminateAttackBehaviour() override;

protected:
    void OnCreate() override;

private:
    engine::Routine AttackRoutine();
    void SetHold(bool hold);

    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
    engine::RoutineHandle _routine;
};

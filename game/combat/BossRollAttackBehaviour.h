#pragma once
// A boss's rolling charge: it winds up while a strip on the ground shows its path, then rolls that far along
// its facing, hitting each hero in its way once. The boss stands aside from its brain meanwhile.
#include <array>
#include <vector>

#include "combat/EnemyAttackBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/utilities/AnimationParameterHashPair.h"

namespace engine {
class Collider;
}
class AnimatorEventTransmitter;
class StandartStraightFillPreview;

class BossRollAttackBehaviour : public EnemyAttackBehaviour {
public:
    static constexpr int HitBufferSize = 7;

    Zubaris::Utilities::AnimationParameterHashPair readyToAttackAnimParameter{"ReadyToRoll"};
    Zubaris::Utilities::AnimationParameterHashPair startRollingAnimParameter{"StartRolling"};
    Zubaris::Utilities::AnimationParameterHashPair stopAttackAnimParameter{"StopAttack"};
    engine::Handle<AnimatorEventTransmitter> animatorEventTransmitter;
    /// [Units: m] the reach of the rolling body, centred one unit above the boss.
    float hitRadius = 1.5f;
    /// [Units: s] the wind-up.
    float gettingReadyTime = 1.0f;
    /// [Units: m]
    float rollDistance = 8.0f;
    engine::Handle<StandartStraightFillPreview> attackPreview;

    bool IsRolling() const { return _isRolling; }
    /// [Units: s] how long a roll lasts at the boss's speed: its distance over the speed, at most
    /// SafetyTimeOut; a boss that cannot move does not roll at all.
    float RollDuration() const;

    void PerformAttack() override;
    void TerminateAttackBehaviour() override;

protected:
    void OnCreate() override;
    void Update() override;

private:
    engine::Routine RollRoutine();
    void SetHold(bool hold);
    void Trigger(Zubaris::Utilities::AnimationParameterHashPair& parameter);
    bool AlreadyHit(const engine::GameObject& object) const;

    std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
    std::vector<engine::Handle<engine::GameObject>> _hitThisRoll;
    engine::RoutineHandle _routine;
    bool _isRolling = false;
};

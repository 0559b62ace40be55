#pragma once
// The movement of a resource model: a jump out of its source to a point 1.5 to 2 units around the ground
// point (three turns about z on the way), a wait, the landing action, then an arc to the target (read every
// frame, so a walking hero is followed) and the arrival action.
//
// The target is held weakly. A target that goes away in flight (a hero removed from the squad) leaves the
// model flying to the target's last known position, so the model still arrives and returns to its pool.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "foundation/CollectableMovementData.h"
#include "world/IResetable.h"

namespace engine {
class Transform;
}

class CollectableMovementBehavior : public engine::Component, public IResetable {
public:
    static constexpr float JumpPower = 3.5f;
    static constexpr float LandingRadiusMin = 1.5f;
    static constexpr float LandingRadiusMax = 2.0f;

    /// Starts the movement. A null preset takes the catalogue's default one (or the built-in default).
    void Execute(engine::Vector3 spawnPoint, engine::Vector3 groundPoint, engine::Transform* collectPoint,
                 const CollectableMovementData* movementData, std::function<void()> onFallCompletedCallback,
                 std::function<void()> onMovementCompletedCallback);
    /// Target and arrival action cleared, not moving, the jump stopped where it is, scale and angles restored.
    void ResetObject() override;
    virtual void ResetObjectState() { ResetObject(); }

    bool IsMovingToTarget() const { return _isMovingToTarget; }
    float FlightProgress() const { return _t; }
    const CollectableMovementData& CurrentMovementData() const { return _currentMovementData; }
    /// Where the model lands (drawn when the movement starts).
    engine::Vector3 LandingPoint() const { return _landingPoint; }

    /// The position along the arc at progress t from `start` to `target`: up to sin(pi t) above the line.
    static engine::Vector3 FlightPosition(engine::Vector3 start, engine::Vector3 target, float t);

protected:
    void Update() override;

private:
    void OnFallCompleted();

    engine::Handle<engine::Transform> _collectionPoint;
    bool _hasCollectionPoint = false;
    engine::Vector3 _lastTargetPosition;
    engine::Vector3 _startPoint;
    engine::Vector3 _landingPoint;
    std::function<void()> _movementCompletedCallback;
    std::function<void()> _fallCompletedCallback;
    engine::Vector3 _initialEulerAngles;
    engine::Vector3 _finalEulerAngles;
    CollectableMovementData _currentMovementData;
    engine::Vector3 _initialScale = engine::Vector3::One();
    engine::Sequence _fallTween;
    float _t = 0.0f;
    bool _isMovingToTarget = false;
};

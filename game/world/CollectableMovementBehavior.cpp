/*
 * Drives a model through a timed fall and then a flight advanced frame by frame. Execute stores
 * the preset, target and actions and starts a tween sequence; its completion runs OnFallCompleted,
 * which turns on the flight that Update carries to the target. ResetObject can end the movement at
 * any stage, even from inside one of the two actions, so the moving flag and the stored actions
 * are handled with that in mind.
 */
#include "world/CollectableMovementBehavior.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/CollectableManager.h"
#include "foundation/utilities/MathHelpers.h"

// The lift is applied to the target before blending, so the height above the straight line is t *
// sin(pi t). From (0,0,0) to (10,0,0), t = 0.5 gives (5, 0.5, 0); the peak of about 0.58 comes
// near t = 0.65, later than halfway.
engine::Vector3 CollectableMovementBehavior::FlightPosition(engine::Vector3 start, engine::Vector3 target, float t) {
    const float s = std::clamp(t, 0.0f, 1.0f);
    const float h = std::sin(std::numbers::pi_v<float> * t);
    return start + (target + engine::Vector3::Up() * h - start) * s;
}

void CollectableMovementBehavior::Execute(engine::Vector3 spawnPoint, engine::Vector3 groundPoint,
                                          engine::Transform* collectPoint, const CollectableMovementData* movementData,
                                          std::function<void()> onFallCompletedCallback,
                                          std::function<void()> onMovementCompletedCallback) {
    if (movementData != nullptr) {
        _currentMovementData = *movementData;
    } else if (CollectableManager* catalogue = CollectableManager::Instance()) {
        _currentMovementData = catalogue->defaultCollectableMovementData;
    } else {
        _currentMovementData = CollectableMovementData{};
    }
    _fallCompletedCallback = std::move(onFallCompletedCallback);
    _movementCompletedCallback = std::move(onMovementCompletedCallback);
    _collectionPoint.Reset(collectPoint);
    // Kept apart from the weak handle to tell a drop that never had a target from one whose target
    // went away in flight: the first ends where it landed, the second flies on.
    _hasCollectionPoint = collectPoint != nullptr;
    _lastTargetPosition = collectPoint != nullptr ? collectPoint->Position() : groundPoint;
    _isMovingToTarget = false;

    engine::Transform& transform = GetTransform();
    _startPoint = spawnPoint;
    transform.SetPosition(spawnPoint);
    _t = 0.0f;
    // Saved under the same flag that ResetObject tests before restoring. It takes the scale as it
    // is now, so a model stopped while shrinking needs ResetObject before its next Execute.
    if (_currentMovementData.scaleDown) _initialScale = transform.LocalScale();
    _initialEulerAngles = transform.EulerAngles();
    _finalEulerAngles = engine::Random::InsideUnitSphere() * 360.0f;
    _landingPoint =
        Zubaris::Utilities::MathHelpers::GetRandomPositionFromPartialDonut(groundPoint, 0.0f, 360.0f, LandingRadiusMin,
                                                                           LandingRadiusMax);

    // The sequence's completion calls back into this object, so an earlier one is stopped before a
    // new one takes its place.
    _fallTween.Kill();
    const float fall = _currentMovementData.fallDownTime;
    _fallTween = engine::Tweens::CreateSequence();
    _fallTween.Append(engine::Tweens::Jump(transform, _landingPoint, JumpPower, 1, fall).SetEase(engine::Ease::Linear));
    // Inserted at time 0, the spin runs alongside the jump instead of after it.
    _fallTween.Insert(0.0f, engine::Tweens::Rotate(transform, engine::Vector3(0.0f, 40.0f, 1080.0f), fall,
                                                   engine::RotateMode::FastBeyond360)
                                .SetEase(engine::Ease::Linear));
    // The wait is part of the sequence, so the landing action runs after it and not at touchdown:
    // a fall of 0.5 s and a wait of 0.3 s bring it at 0.8 s.
    _fallTween.AppendInterval(_currentMovementData.waitOnGround);
    _fallTween.OnComplete([this] { OnFallCompleted(); });
}

void CollectableMovementBehavior::OnFallCompleted() {
    // Set before the landing action runs. If that action resets the model, the flag is false again
    // by the check below, and the arrival action is not run for a model already given back.
    _isMovingToTarget = true;
    _startPoint = GetTransform().Position();
    // The landing action may release the model (a pool shrinking at once): keep it for the call.
    std::function<void()> landed = _fallCompletedCallback;
    if (landed) landed();
    // Nothing to fly to (a drop nobody hit for): the model is done where it landed.
    if (!_hasCollectionPoint && _isMovingToTarget) {
        _isMovingToTarget = false;
        std::function<void()> arrived = _movementCompletedCallback;
        if (arrived) arrived();
    }
}

void CollectableMovementBehavior::Update() {
    if (!_isMovingToTarget || !_hasCollectionPoint) return;
    if (engine::Transform* target = _collectionPoint.Get()) _lastTargetPosition = target->Position();
    engine::Transform& transform = GetTransform();
    // The speed is a share of the flight per second, not a distance: at 2 the flight takes half a
    // second however far the target is.
    _t += engine::Time::DeltaTime() * _currentMovementData.moveToTargetSpeed;
    const float s = std::clamp(_t, 0.0f, 1.0f);
    transform.SetPosition(FlightPosition(_startPoint, _lastTargetPosition, _t));
    transform.SetEulerAngles(engine::Vector3::SlerpUnclamped(_initialEulerAngles, _finalEulerAngles, _t));
    if (_currentMovementData.scaleDown)
        transform.SetLocalScale(engine::Vector3::Lerp(_initialScale, _currentMovementData.scaleTarget, s));
    if (_t >= 1.0f) {
        // Cleared before the call so that the arrival action runs once. The action is copied first
        // because it may lead to ResetObject, which empties the stored one while it is still
        // running.
        _isMovingToTarget = false;
        std::function<void()> arrived = _movementCompletedCallback;
        if (arrived) arrived();
    }
}

void CollectableMovementBehavior::ResetObject() {
    _collectionPoint.Reset();
    _hasCollectionPoint = false;
    _movementCompletedCallback = nullptr;
    _fallCompletedCallback = nullptr;
    _isMovingToTarget = false;
    _fallTween.Kill();
    engine::Transform& transform = GetTransform();
    // Reads the flag of the last preset, so the scale is put back just when Execute saved one.
    if (_currentMovementData.scaleDown) transform.SetLocalScale(_initialScale);
    transform.SetEulerAngles(_initialEulerAngles);
}

/*
 * Adds rotation in proportion to frame time while a flag is set; starting and stopping only flip
 * the flag, so a stopped object keeps its angle.
 */
#pragma once
// Turns the collectable steadily (a coin spinning on the spot).
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "world/CollectableIdleAnimation.h"

class TurnAnimation : public CollectableIdleAnimation {
public:
    // The default makes one full turn about Y per second.
    engine::Vector3 rotation{0.0f, 360.0f, 0.0f};  ///< [Units: degrees/s]

    void StartAnimation() override { _isRotating = true; }
    void StopAnimation() override { _isRotating = false; }
    bool IsRotating() const { return _isRotating; }

protected:
    void Update() override {
        if (_isRotating) GetTransform().Rotate(rotation * engine::Time::DeltaTime());
    }

private:
    bool _isRotating = false;
};

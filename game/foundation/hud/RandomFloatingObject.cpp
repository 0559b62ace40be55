/*
 * Picks two random points each for position and rotation at start, then steps both lerpers by
 * frame time and writes the results to the local transform.
 */
#include "foundation/hud/RandomFloatingObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"

void RandomFloatingObject::OnStart() {
    // Position and rotation use separate random draws, so the two motions are not tied to each
    // other.
    _positionLerper.Set(positionRange.GetRandomInRange(), positionRange.GetRandomInRange(), engine::Random::Range(0.0f, 1.0f));
    _rotationLerper.Set(eulerRange.GetRandomInRange(), eulerRange.GetRandomInRange(), engine::Random::Range(0.0f, 1.0f));
}

void RandomFloatingObject::Update() {
    float dt = engine::Time::DeltaTime();
    GetTransform().SetLocalPosition(_positionLerper.Step(dt));
    GetTransform().SetLocalRotation(engine::Quaternion::Euler(_rotationLerper.Step(dt)));
}

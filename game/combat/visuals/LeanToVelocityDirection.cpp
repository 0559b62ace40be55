/*
 * Eases a body's local offset and forward tilt towards a flying or a standing pose, chosen each
 * frame from the agent's speed. A missing or disabled agent counts as standing still.
 */
#include "combat/visuals/LeanToVelocityDirection.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"

void LeanToVelocityDirection::Update() {
    const engine::NavMeshAgent* agent = navMeshAgent.Get();
    const float speed = agent != nullptr && agent->IsEnabled() ? agent->Velocity().Magnitude() : 0.0f;
    Step(speed, engine::Time::DeltaTime());
}

void LeanToVelocityDirection::Step(float speed, float deltaTime) {
    const bool flying = speed > 0.1f;
    const engine::Vector3 offset = flying ? flyPositionOffset : startPositionOffset;
    const float lean = flying ? flyLeanAmount : startLeanAmount;
    engine::Transform& body = GetTransform();
    // The clamp stops a long frame from overshooting: at flySpeed 10, 0.02 s covers a fifth of the
    // gap, while 0.2 s would give 2 and is held to 1.
    const float move = engine::Mathf::Clamp01(deltaTime * flySpeed);
    body.SetLocalPosition(body.LocalPosition() + (offset - body.LocalPosition()) * move);
    _lean += (lean - _lean) * engine::Mathf::Clamp01(deltaTime * flyLeanSpeed);
    body.SetLocalEulerAngles({_lean, 0.0f, 0.0f});
}

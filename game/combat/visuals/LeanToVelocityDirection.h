#pragma once
// The lean of a flying body: moving faster than 0.1 m/s it lifts to its flying offset and tilts forward,
// standing it settles back. The tilt is kept as its own number, never read back from the rotation, so a
// negative lean does not come back as 330 degrees and swing the long way round.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class NavMeshAgent;
}

class LeanToVelocityDirection : public engine::Component {
public:
    engine::Handle<engine::NavMeshAgent> navMeshAgent;
    float startLeanAmount = 0.0f;   ///< [Units: degrees]
    float flyLeanAmount = 30.0f;    ///< [Units: degrees]
    float flyLeanSpeed = 10.0f;
    engine::Vector3 startPositionOffset;
    engine::Vector3 flyPositionOffset;
    float flySpeed = 10.0f;

    /// One frame of `deltaTime` at `speed`.
    void Step(float speed, float deltaTime);
    float Lean() const { return _lean; }

protected:
    void OnCreate() override { _lean = startLeanAmount; }
    void Update() override;

private:
    float _lean = 0.0f;
};

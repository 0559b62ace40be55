#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace Kelvo::Extensions {

class RigidbodyExtensions {
public:
    /// Makes the body kinematic and stops its motion and spin; non-kinematic again when asked.
    static void ResetForcesImmediate(engine::Rigidbody& rigidbody, bool alsoResetKinematic);
    /// The same, also moving and turning the body.
    static void TeleportAndResetForcesImmediate(engine::Rigidbody& rigidbody, engine::Vector3 position,
                                                engine::Quaternion rotation, bool alsoResetKinematic);
    /// Copies the body's position and rotation to its transform.
    static void UpdateTransform(engine::Rigidbody& rigidbody);
};

} // namespace Kelvo::Extensions

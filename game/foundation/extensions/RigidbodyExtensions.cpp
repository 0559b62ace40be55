/*
 * Halts a physics body, optionally placing it elsewhere, and copies its pose to its transform on
 * request.
 */
#include "foundation/extensions/RigidbodyExtensions.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Kelvo::Extensions {

void RigidbodyExtensions::ResetForcesImmediate(engine::Rigidbody& rigidbody, bool alsoResetKinematic) {
    rigidbody.SetKinematic(true);
    rigidbody.SetVelocity(engine::Vector3::Zero());
    rigidbody.SetAngularVelocity(engine::Vector3::Zero());
    // The earlier kinematic state is not remembered: true leaves the body non-kinematic even if it
    // was kinematic before the call, and false leaves it kinematic.
    if (alsoResetKinematic) rigidbody.SetKinematic(false);
}

void RigidbodyExtensions::TeleportAndResetForcesImmediate(engine::Rigidbody& rigidbody, engine::Vector3 position,
                                                          engine::Quaternion rotation, bool alsoResetKinematic) {
    rigidbody.SetKinematic(true);
    rigidbody.SetVelocity(engine::Vector3::Zero());
    rigidbody.SetAngularVelocity(engine::Vector3::Zero());
    rigidbody.SetPosition(position);
    rigidbody.SetRotation(rotation);
    if (alsoResetKinematic) rigidbody.SetKinematic(false);
}

// Reads the pose at the moment of the call, so after a teleport it must come second.
void RigidbodyExtensions::UpdateTransform(engine::Rigidbody& rigidbody) {
    rigidbody.GetTransform().SetPositionAndRotation(rigidbody.Position(), rigidbody.Rotation());
}

} // namespace Kelvo::Extensions

/*
 * Answers a collision with an object on one of the chosen layers by playing the next clip at this
 * object's own position, with a volume taken from the impulse.
 */
#include "foundation/utilities/SoundOnCollide.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "foundation/utilities/FloatExtensions.h"

namespace Zubaris::Utilities {

float SoundOnCollide::VolumeForImpulse(engine::Vector3 impulse) {
    // Squared length makes volume grow quadratically: an impulse of length 1 gives 0.1, and one of
    // length 2 gives 0.4.
    return FloatExtensions::Remap(impulse.SqrMagnitude(), 0.0f, 10.0f, 0.0f, 1.0f);
}

void SoundOnCollide::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject == nullptr) return;
    if (!engine::LayerMask::Contains(hitLayerMask, collision.gameObject->Layer())) return;
    clips.PlayNext3D(GetTransform().Position(), VolumeForImpulse(collision.impulse), 0.0f);
}

} // namespace Zubaris::Utilities

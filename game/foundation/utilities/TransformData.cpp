/*
 * Captures a transform's placement, blends two such records and writes one back. The isLocalValues
 * flag chooses the space for position and angles when reading and when writing, and the record
 * doesn't remember it, so the caller passes the matching value both times.
 */
#include "foundation/utilities/TransformData.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Zubaris::Utilities {

using engine::Quaternion;
using engine::Vector3;

TransformData::TransformData(const engine::Transform& transform, bool isLocalValues) {
    position = isLocalValues ? transform.LocalPosition() : transform.Position();
    eulerAngles = isLocalValues ? transform.LocalEulerAngles() : transform.EulerAngles();
    scale = transform.LocalScale();
}

// The angles are blended as plain numbers, so 0 and 360 are different inputs here although they
// are the same rotation.
TransformData TransformData::Lerp(const TransformData& a, const TransformData& b, float t) {
    return {Vector3::Lerp(a.position, b.position, t), Vector3::Slerp(a.eulerAngles, b.eulerAngles, t),
            Vector3::Lerp(a.scale, b.scale, t)};
}

TransformData TransformData::LerpQuaternion(const TransformData& a, const TransformData& b, float t) {
    // Going through quaternions, 350 to 10 degrees about one axis passes through 0.
    Quaternion q = Quaternion::Lerp(Quaternion::Euler(a.eulerAngles), Quaternion::Euler(b.eulerAngles), t);
    return {Vector3::Lerp(a.position, b.position, t), q.EulerAngles(), Vector3::Lerp(a.scale, b.scale, t)};
}

void TransformData::ChangeTransform(engine::Transform& transform, bool isLocalValues, bool setScale) const {
    if (isLocalValues) {
        transform.SetLocalPosition(position);
        transform.SetLocalEulerAngles(eulerAngles);
    } else {
        transform.SetPosition(position);
        transform.SetEulerAngles(eulerAngles);
    }
    // A record built without a scale holds (1, 1, 1), and that is what setScale then writes.
    if (setScale) transform.SetLocalScale(scale);
}

} // namespace Zubaris::Utilities

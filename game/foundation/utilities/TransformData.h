#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Zubaris::Utilities {

/// A position, Euler rotation (degrees) and scale carried as one record.
class TransformData {
public:
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 eulerAngles{0, 0, 0};
    engine::Vector3 scale{1, 1, 1};

    TransformData() = default;
    /// Local or world position and Euler angles of the transform, and its local scale.
    TransformData(const engine::Transform& transform, bool isLocalValues);
    TransformData(engine::Vector3 position_, engine::Vector3 eulerAngles_)
        : position(position_), eulerAngles(eulerAngles_) {}
    TransformData(engine::Vector3 position_, engine::Vector3 eulerAngles_, engine::Vector3 scale_)
        : position(position_), eulerAngles(eulerAngles_), scale(scale_) {}
    TransformData(const TransformData&) = default;
    TransformData& operator=(const TransformData&) = default;

    void SetValues(const TransformData& other) { *this = other; }

    /// Position and scale linear (t clamped); Euler angles interpolated as plain 3D vectors along the
    /// sphere, so 350 to 10 runs through 180.
    static TransformData Lerp(const TransformData& a, const TransformData& b, float t);
    /// Position and scale linear; the rotation by normalised quaternion interpolation along the
    /// shorter way, given back as Euler angles in [0, 360).
    static TransformData LerpQuaternion(const TransformData& a, const TransformData& b, float t);

    /// Writes position and Euler angles as local or world values, and the local scale when setScale.
    void ChangeTransform(engine::Transform& transform, bool isLocalValues, bool setScale) const;
};

} // namespace Zubaris::Utilities

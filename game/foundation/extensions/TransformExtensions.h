#pragma once
#include <array>
#include <limits>
#include <vector>

#include "engine/core/Transform.h"

namespace Kelvo::Extensions {

class TransformExtensions {
public:
    /// Local position zero, local rotation identity, local scale one.
    static void ResetTransform(engine::Transform& trans);
    /// Moves the transform while its direct children stay where they are in the world; a move shorter
    /// than 1e-5 does nothing.
    static void SetPositionSelf(engine::Transform& t, engine::Vector3 newPosition);
    static void TranslateSelf(engine::Transform& t, engine::Vector3 translation,
                              engine::Space relativeTo = engine::Space::Self);

    static void SetPositionX(engine::Transform& t, float value);
    static void SetPositionY(engine::Transform& t, float value);
    static void SetPositionZ(engine::Transform& t, float value);
    static void SetLocalPositionX(engine::Transform& t, float value);
    static void SetLocalPositionY(engine::Transform& t, float value);
    static void SetLocalPositionZ(engine::Transform& t, float value);
    static void SetEulerAnglesX(engine::Transform& t, float value);
    static void SetEulerAnglesY(engine::Transform& t, float value);
    static void SetEulerAnglesZ(engine::Transform& t, float value);
    static void SetLocalEulerAnglesX(engine::Transform& t, float value);
    static void SetLocalEulerAnglesY(engine::Transform& t, float value);
    static void SetLocalEulerAnglesZ(engine::Transform& t, float value);
    static void SetLocalScaleX(engine::Transform& t, float value);
    static void SetLocalScaleY(engine::Transform& t, float value);
    static void SetLocalScaleZ(engine::Transform& t, float value);

    /// The transform's rotation times the local rotation.
    static engine::Quaternion TransformRotation(const engine::Transform& transform, engine::Quaternion localRotation);
    /// The inverse of the transform's rotation times the world rotation.
    static engine::Quaternion InverseTransformRotation(const engine::Transform& transform, engine::Quaternion worldRotation);
    /// The corners of a unit cube scaled by the local scale, turned by the rotation, at the position.
    static std::array<engine::Vector3, 8> GetVertices(const engine::Transform& transform);

    /// The component of the list nearest to `current` (the first wins ties), or null; `distance` is
    /// the largest float when the list is empty.
    template <class T>
    static T* Nearest(const engine::Transform& current, const std::vector<T*>& objectList, float& distance) {
        T* best = nullptr;
        distance = std::numeric_limits<float>::max();
        engine::Vector3 from = current.Position();
        for (T* candidate : objectList) {
            if (candidate == nullptr) continue;
            float d = engine::Vector3::Distance(from, candidate->GetTransform().Position());
            if (best == nullptr || d < distance) {
                best = candidate;
                distance = d;
            }
        }
        return best;
    }
    template <class T>
    static T* Nearest(const engine::Transform& current, const std::vector<T*>& objectList) {
        float ignored = 0.0f;
        return Nearest(current, objectList, ignored);
    }
};

} // namespace Kelvo::Extensions

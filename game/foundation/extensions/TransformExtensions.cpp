/*
 * Edits transforms in place, converts rotations between local and world space, and computes box
 * corners. The per-axis setters share one template that reads a vector, changes one component and
 * writes the vector back. A translation is first turned into a world position and then goes
 * through the move that leaves the children in place.
 */
#include "foundation/extensions/TransformExtensions.h"

namespace Kelvo::Extensions {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void TransformExtensions::ResetTransform(Transform& trans) {
    trans.SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    trans.SetLocalScale(Vector3::One());
}

void TransformExtensions::SetPositionSelf(Transform& t, Vector3 newPosition) {
    // Compares squared lengths to avoid a square root: 1e-5 squared is 1e-10.
    if ((newPosition - t.Position()).SqrMagnitude() < 1e-10f) return;
    std::vector<Transform*> children = t.Children();
    // World positions must be recorded before the parent moves, because by then the children would
    // already have been carried along with it.
    std::vector<Vector3> kept;
    kept.reserve(children.size());
    for (Transform* child : children) kept.push_back(child->Position());
    t.SetPosition(newPosition);
    // The same index pairs a child with its saved position. Deeper descendants hang from these
    // children, so restoring the direct ones is enough.
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetPosition(kept[i]);
}

void TransformExtensions::TranslateSelf(Transform& t, Vector3 translation, engine::Space relativeTo) {
    // SetPositionSelf expects a world position, so an offset given in the transform's own axes has
    // to be turned into world axes before it is added.
    Vector3 worldMove = relativeTo == engine::Space::World ? translation : t.TransformDirection(translation);
    SetPositionSelf(t, t.Position() + worldMove);
}

namespace {
// The getter and setter arrive as member function pointers and must belong to the same property.
// The axis is 0, 1 or 2 for x, y or z: axis 1 with value 5 turns (1, 2, 3) into (1, 5, 3).
template <class Get, class Set>
void SetComponent(Transform& t, int axis, float value, Get get, Set set) {
    Vector3 v = (t.*get)();
    v[axis] = value;
    (t.*set)(v);
}
} // namespace

void TransformExtensions::SetPositionX(Transform& t, float v) { SetComponent(t, 0, v, &Transform::Position, &Transform::SetPosition); }
void TransformExtensions::SetPositionY(Transform& t, float v) { SetComponent(t, 1, v, &Transform::Position, &Transform::SetPosition); }
void TransformExtensions::SetPositionZ(Transform& t, float v) { SetComponent(t, 2, v, &Transform::Position, &Transform::SetPosition); }
void TransformExtensions::SetLocalPositionX(Transform& t, float v) { SetComponent(t, 0, v, &Transform::LocalPosition, &Transform::SetLocalPosition); }
void TransformExtensions::SetLocalPositionY(Transform& t, float v) { SetComponent(t, 1, v, &Transform::LocalPosition, &Transform::SetLocalPosition); }
void TransformExtensions::SetLocalPositionZ(Transform& t, float v) { SetComponent(t, 2, v, &Transform::LocalPosition, &Transform::SetLocalPosition); }
void TransformExtensions::SetEulerAnglesX(Transform& t, float v) { SetComponent(t, 0, v, &Transform::EulerAngles, &Transform::SetEulerAngles); }
void TransformExtensions::SetEulerAnglesY(Transform& t, float v) { SetComponent(t, 1, v, &Transform::EulerAngles, &Transform::SetEulerAngles); }
void TransformExtensions::SetEulerAnglesZ(Transform& t, float v) { SetComponent(t, 2, v, &Transform::EulerAngles, &Transform::SetEulerAngles); }
void TransformExtensions::SetLocalEulerAnglesX(Transform& t, float v) { SetComponent(t, 0, v, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles); }
void TransformExtensions::SetLocalEulerAnglesY(Transform& t, float v) { SetComponent(t, 1, v, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles); }
void TransformExtensions::SetLocalEulerAnglesZ(Transform& t, float v) { SetComponent(t, 2, v, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles); }
void TransformExtensions::SetLocalScaleX(Transform& t, float v) { SetComponent(t, 0, v, &Transform::LocalScale, &Transform::SetLocalScale); }
void TransformExtensions::SetLocalScaleY(Transform& t, float v) { SetComponent(t, 1, v, &Transform::LocalScale, &Transform::SetLocalScale); }
void TransformExtensions::SetLocalScaleZ(Transform& t, float v) { SetComponent(t, 2, v, &Transform::LocalScale, &Transform::SetLocalScale); }

Quaternion TransformExtensions::TransformRotation(const Transform& transform, Quaternion localRotation) {
    // Quaternion products do not commute; in this order the local rotation acts first and the
    // transform's rotation second.
    return transform.Rotation() * localRotation;
}

Quaternion TransformExtensions::InverseTransformRotation(const Transform& transform, Quaternion worldRotation) {
    // Undoes TransformRotation: for a transform rotation R, passing in R * q gives inverse(R) * R
    // * q, which is q.
    return Quaternion::Inverse(transform.Rotation()) * worldRotation;
}

std::array<Vector3, 8> TransformExtensions::GetVertices(const Transform& transform) {
    std::array<Vector3, 8> out;
    Vector3 scale = transform.LocalScale();
    Quaternion rotation = transform.Rotation();
    Vector3 position = transform.Position();
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the side on x, y and z: index 5, binary 101, gives
        // (0.5, -0.5, 0.5).
        Vector3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        // Scaling comes before the rotation so that it acts along the cube's own axes; the other
        // way round, an uneven scale would skew the box.
        out[i] = position + rotation * Vector3::Scale(corner, scale);
    }
    return out;
}

} // namespace Kelvo::Extensions

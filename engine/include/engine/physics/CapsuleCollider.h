#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis: `height` is the full length tip to tip, `radius` that of its caps.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    ColliderShape Shape() const override { return ColliderShape::Capsule; }
    float Radius() const { return _radius; }
    /// [Units: m] [Limit: >= 0]
    void SetRadius(float radius);
    float Height() const { return _height; }
    /// [Units: m] [Limit: >= 0]; below 2 x radius the capsule is a sphere.
    void SetHeight(float height);
    Axis Direction() const { return _direction; }
    void SetDirection(Axis axis);

private:
    void BuildGeometry(ColliderGeometry& out) const override;
    float _radius = 0.5f;
    float _height = 2.0f;
    Axis _direction = Axis::Y;
};

} // namespace engine

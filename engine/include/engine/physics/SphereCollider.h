#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere. Its radius is scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Sphere; }
    float Radius() const { return _radius; }
    /// [Units: m] [Limit: >= 0]; negative values are taken as 0.
    void SetRadius(float radius);

private:
    void BuildGeometry(ColliderGeometry& out) const override;
    float _radius = 0.5f;
};

} // namespace engine

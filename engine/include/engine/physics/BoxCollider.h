#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box turning with its object; its size is scaled by the object's scale.
class BoxCollider : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Box; }
    /// Full edge lengths in local space. [Units: m] [Limit: >= 0 per axis]
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

private:
    void BuildGeometry(ColliderGeometry& out) const override;
    Vector3 _size{1, 1, 1};
};

} // namespace engine

#pragma once
// A triangle mesh: hit from both sides, with no inside. Meant for static ground and props; it never
// becomes part of a rigid body's simulated shape (on a body's object it acts as a static collider
// that follows the transform).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

struct MeshShapeData;

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    ColliderShape Shape() const override { return ColliderShape::Mesh; }
    /// Local-space vertices and three indices per triangle. Returns false (with a log line) and keeps
    /// no mesh when an index is out of range or the index count is not a multiple of three.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int32_t> triangles);
    bool HasMesh() const;
    int TriangleCount() const;

private:
    friend class PhysicsWorld;
    void BuildGeometry(ColliderGeometry& out) const override;

    std::unique_ptr<MeshShapeData> _data;
};

} // namespace engine

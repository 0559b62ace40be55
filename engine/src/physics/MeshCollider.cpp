/*
 * Holds a mesh collider's triangles and builds the Bullet tree over them on demand. SetMesh checks
 * and stores a mesh but only marks the tree stale; BuildGeometry then asks Ensure for it, which
 * rebuilds it if needed. Replaced trees and index lists are set aside until DropRetired, since a
 * Bullet object may still point at them.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "physics/ColliderGeometry.h"
#include "physics/MeshShapeData.h"

namespace engine {

const btBvhTriangleMeshShape* MeshShapeData::Ensure(Vector3 scale, Vector3 center) {
    if (built && builtScale == scale && builtCenter == center) return current.shape.get();
    // Moving a tree leaves its heap buffers in place, so the retired shape's pointers into them
    // stay valid.
    if (current.shape) retired.push_back(std::move(current));
    current = Tree{};
    built = true;
    builtScale = scale;
    builtCenter = center;
    ++version;
    if (triangles.empty()) return nullptr;
    auto& baked = current.bakedVertices;
    baked.resize(vertices.size() * 3);
    for (size_t i = 0; i < vertices.size(); ++i) {
        // The centre is scaled along with the vertex: on one axis, vertex 1, centre 2 and scale 3
        // give 9. Position and rotation stay out, so moving the object keeps the tree.
        Vector3 v = Vector3::Scale(vertices[i] + center, scale);
        baked[i * 3] = v.x;
        baked[i * 3 + 1] = v.y;
        baked[i * 3 + 2] = v.z;
    }
    // Bullet keeps pointers to both buffers instead of copying them, so neither may be resized or
    // freed while the shape lives.
    current.array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles.size() / 3), triangles.data(), static_cast<int>(3 * sizeof(int32_t)),
        static_cast<int>(vertices.size()), baked.data(), static_cast<int>(3 * sizeof(btScalar)));
    current.shape = std::make_unique<btBvhTriangleMeshShape>(current.array.get(), true, true);
    return current.shape.get();
}

MeshCollider::MeshCollider() : _data(std::make_unique<MeshShapeData>()) {}
MeshCollider::~MeshCollider() = default;

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int32_t> triangles) {
    std::string error;
    if (triangles.size() % 3 != 0) error = "the index count is not a multiple of 3";
    for (int32_t i : triangles)
        if (error.empty() && (i < 0 || static_cast<size_t>(i) >= vertices.size()))
            error = "index " + std::to_string(i) + " is out of range";
    for (const Vector3& v : vertices)
        if (error.empty() && !(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)))
            error = "a vertex is not finite";
    if (!error.empty()) {
        Log::Error("MeshCollider on '" + Name() + "': mesh refused, " + error);
        // A refused mesh leaves the collider empty; the previous mesh is not kept.
        vertices.clear();
        triangles.clear();
    }
    // The old tree indexes the old triangle list: keep that list alive with it until it is dropped.
    if (_data->current.shape) {
        _data->retiredTriangles.push_back(std::move(_data->triangles));
    }
    _data->vertices = std::move(vertices);
    _data->triangles = std::move(triangles);
    _data->Invalidate();
    ShapeChanged();
    return error.empty();
}

bool MeshCollider::HasMesh() const { return !_data->triangles.empty(); }
int MeshCollider::TriangleCount() const { return static_cast<int>(_data->triangles.size() / 3); }

void MeshCollider::BuildGeometry(ColliderGeometry& g) const {
    const Transform& t = GetTransform();
    g.kind = ColliderShape::Mesh;
    g.center = t.Position();
    g.rotation = t.Rotation();
    g.mesh = _data->Ensure(t.LossyScale(), Center());
    // Outside the world no Bullet object holds a replaced tree. Inside it, PhysicsWorld drops them
    // once the collider's object has been exchanged.
    if (!IsInWorld()) _data->DropRetired();
    g.UpdateBounds();
}

} // namespace engine

#pragma once
// A mesh collider's triangles and the Bullet tree over them, rebuilt when the mesh, the collider's
// centre or its object's scale change (moves and turns do not rebuild it).
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

struct MeshShapeData {
    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;

    // What the tree was built for.
    bool built = false;
    Vector3 builtScale;
    Vector3 builtCenter;
    struct Tree {
        std::vector<btScalar> bakedVertices;
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };
    Tree current;
    // Trees replaced while the physics world may still hold them; it drops them once it has moved on.
    std::vector<Tree> retired;
    std::vector<std::vector<int32_t>> retiredTriangles;
    uint32_t version = 0;  // increases on every rebuild

    void DropRetired() {
        retired.clear();
        retiredTriangles.clear();
    }

    /// The tree for this scale and centre (rebuilt if they changed); null for an empty mesh.
    const btBvhTriangleMeshShape* Ensure(Vector3 scale, Vector3 center);
    void Invalidate() { built = false; }
};

} // namespace engine

/*
 * Fits a world box around transformed vertices, growing it from the first one so that the origin
 * is not drawn in.
 */
#include "world/NavSourceMesh.h"

engine::Bounds NavSourceMesh::WorldBounds(const engine::Matrix4x4& localToWorld) const {
    if (vertices.empty()) return engine::Bounds(localToWorld.MultiplyPoint3x4(engine::Vector3::Zero()), {});
    engine::Bounds bounds(localToWorld.MultiplyPoint3x4(vertices.front()), {});
    for (const engine::Vector3& v : vertices) bounds.Encapsulate(localToWorld.MultiplyPoint3x4(v));
    return bounds;
}

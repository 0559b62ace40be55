/*
 * Finds the mesh to draw and its local box through the object's MeshFilter, which is looked up
 * once and kept until the cached handle yields null.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

MeshFilter* MeshRenderer::Filter() const {
    MeshFilter* f = _filter.Get();
    if (f == nullptr) {
        f = GetComponent<MeshFilter>();
        _filter.Reset(f);
    }
    return f;
}

MeshPtr MeshRenderer::DrawnMesh() const {
    MeshFilter* f = Filter();
    return f != nullptr ? f->SharedMesh() : nullptr;
}

Bounds MeshRenderer::LocalBounds() const {
    MeshFilter* f = Filter();
    return f != nullptr && f->SharedMesh() ? f->SharedMesh()->GetBounds() : Bounds();
}

} // namespace engine

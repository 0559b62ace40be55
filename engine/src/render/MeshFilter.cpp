/*
 * GetMesh copies the current mesh, or creates one, before first handing it out.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

const MeshPtr& MeshFilter::GetMesh() {
    if (!_ownCopy) {
        _mesh = _mesh ? std::make_shared<Mesh>(*_mesh) : Mesh::Create(Name());
        _ownCopy = true;
    }
    return _mesh;
}

} // namespace engine

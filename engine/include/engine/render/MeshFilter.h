#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    const MeshPtr& SharedMesh() const { return _mesh; }
    void SetSharedMesh(MeshPtr mesh) { _mesh = std::move(mesh); _ownCopy = false; }
    /// This filter's own copy of its mesh, made on first use, so that editing it leaves the shared
    /// mesh alone. An empty mesh when there was none.
    const MeshPtr& GetMesh();
    void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); _ownCopy = true; }

private:
    MeshPtr _mesh;
    bool _ownCopy = false;
};

} // namespace engine

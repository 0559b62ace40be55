#pragma once
// A character's mesh renderer. It draws its shared mesh as it stands (no bone deformation); animation
// moves the object's transforms.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    RendererKind Kind() const override { return RendererKind::SkinnedMesh; }
    const MeshPtr& SharedMesh() const { return _mesh; }
    void SetSharedMesh(MeshPtr mesh) { _mesh = std::move(mesh); }
    Bounds LocalBounds() const override { return _mesh ? _mesh->GetBounds() : Bounds(); }

private:
    MeshPtr _mesh;
};

} // namespace engine

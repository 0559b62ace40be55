#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials.
#include "engine/core/Handle.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    RendererKind Kind() const override { return RendererKind::Mesh; }
    Bounds LocalBounds() const override;
    /// The mesh drawn (null when the object has no filter or the filter no mesh).
    MeshPtr DrawnMesh() const;

private:
    MeshFilter* Filter() const;
    mutable Handle<MeshFilter> _filter;
};

} // namespace engine

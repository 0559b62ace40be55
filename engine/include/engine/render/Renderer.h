#pragma once
// Base of everything drawn in the 3D scene. A renderer registers with the render system while it is
// active and enabled; headless runs still answer its world bounds and whether a camera sees it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

enum class RendererKind { Mesh, SkinnedMesh, Sprite, Text, Line, Trail, Particles };

class Renderer : public Component {
public:
    ~Renderer() override;
    virtual RendererKind Kind() const = 0;

    /// The first shared material (null when there is none).
    MaterialPtr SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& SharedMaterials() const { return _materials; }
    /// Every material draws the whole mesh, in order.
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    /// This renderer's own copy of its first material, made on first use; later calls return the same
    /// copy until a shared material is set again. Creates a material of the default shader when none.
    MaterialPtr GetMaterial();
    /// Own copies of every material (made on first use, as GetMaterial).
    const std::vector<MaterialPtr>& GetMaterials();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    bool HasPropertyBlock() const { return !_block.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return _block; }

    /// Bounds in the object's own space.
    virtual Bounds LocalBounds() const = 0;
    /// Axis-aligned world bounds (by default the local bounds carried by the world matrix, kept until
    /// the transform or the local bounds change).
    virtual Bounds WorldBounds() const;

    /// Seen by at least one camera in the last rendered frame.
    bool IsVisible() const;
    /// Order among blended renderers at equal depth (higher draws later).
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Render-system bookkeeping.
    void SetVisible(bool visible) { _visible = visible; }
    int RegistryIndex() const { return _registryIndex; }
    void SetRegistryIndex(int index) { _registryIndex = index; }

protected:
    Renderer() = default;
    /// The shader new materials of this renderer get.
    virtual const Shader* DefaultShader() const { return Shader::Lit(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<MaterialPtr> _materials;
    std::vector<bool> _ownCopy;
    MaterialPropertyBlock _block;
    int _sortingOrder = 0;
    int _registryIndex = -1;
    bool _visible = false;
    // Last world bounds, with what they were made from.
    mutable Bounds _boundsLocal;
    mutable Bounds _boundsWorld;
    mutable uint32_t _boundsChange = 0;
    mutable bool _boundsValid = false;
};

} // namespace engine

/*
 * Gives drawn components their materials, world bounds and visibility. Enabling registers the
 * renderer with RenderSystem, which culls it by WorldBounds and writes the result back into the
 * visible flag. _ownCopy runs parallel to _materials and tells which slots hold a private copy, so
 * both must always have the same length.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::~Renderer() {
    // OnDisable unregisters; this is only a guard for a renderer torn down without it.
    if (_registryIndex >= 0 && Runtime::HasCurrent()) {
        if (auto* rs = Runtime::Current().FindSystem<RenderSystem>()) rs->Unregister(*this);
    }
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (_materials.empty()) _materials.push_back(std::move(material));
    else _materials[0] = std::move(material);
    _ownCopy.assign(_materials.size(), false);
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    _materials = std::move(materials);
    _ownCopy.assign(_materials.size(), false);
}

// Returns a material that can be changed without affecting other renderers. The shared one is
// copied on the first call, and that copy is returned until a shared material is set again. A
// missing material is replaced by a new default one.
MaterialPtr Renderer::GetMaterial() {
    if (_materials.empty()) {
        _materials.push_back(std::make_shared<Material>(DefaultShader(), Name()));
        _ownCopy.assign(1, true);
        return _materials[0];
    }
    if (!_ownCopy[0]) {
        _materials[0] = _materials[0] ? Material::CopyOf(*_materials[0])
                                      : std::make_shared<Material>(DefaultShader(), Name());
        _ownCopy[0] = true;
    }
    return _materials[0];
}

// Makes the private copies for all slots at once. An empty list stays empty here, whereas
// GetMaterial would add a slot.
const std::vector<MaterialPtr>& Renderer::GetMaterials() {
    for (size_t i = 0; i < _materials.size(); ++i)
        if (!_ownCopy[i]) {
            _materials[i] = _materials[i] ? Material::CopyOf(*_materials[i])
                                          : std::make_shared<Material>(DefaultShader(), Name());
            _ownCopy[i] = true;
        }
    return _materials;
}

bool Renderer::IsVisible() const {
    // Headless frames work out visibility only when someone asks.
    if (_registryIndex >= 0 && Runtime::HasCurrent())
        if (auto* rs = Runtime::Current().FindSystem<RenderSystem>()) rs->ResolveCulling();
    return _visible;
}

Bounds Renderer::WorldBounds() const {
    Bounds local = LocalBounds();
    const Transform& t = GetTransform();
    // A moved object shows in the change count, and a new shape in the local box; both must match
    // before the cached box is used.
    if (_boundsValid && _boundsChange == t.ChangeCount() && Bounds::Identical(local, _boundsLocal)) return _boundsWorld;
    const Matrix4x4& m = t.LocalToWorldMatrix();
    // The world box of a transformed box: centre carried by the matrix, extents by its absolute values.
    Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents;
    Vector3 we;
    // Example: extents (1, 1, 1) turned 45 degrees about y have 0.707 twice in the x row, so the
    // world x extent is 1.414.
    for (int row = 0; row < 3; ++row)
        we[row] = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    _boundsWorld.center = c;
    _boundsWorld.extents = we;
    _boundsLocal = local;
    _boundsChange = t.ChangeCount();
    _boundsValid = true;
    return _boundsWorld;
}

void Renderer::OnEnable() { RenderSystem::Get().Register(*this); }

void Renderer::OnDisable() {
    RenderSystem::Get().Unregister(*this);
    // Once out of the registry the renderer is skipped by the per-frame reset, so the flag has to
    // be cleared here.
    _visible = false;
}

} // namespace engine

/*
 * Builds a ready-to-draw object in one call: the mesh is the shared one for its type, while the
 * material is created per call with the given colour, lit or unlit.
 */
#include "engine/render/Primitives.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

GameObject& Primitives::Create(PrimitiveType type, const std::string& name, Color color, Transform* parent,
                               bool unlit) {
    GameObject& go = GameObject::Create(name, parent);
    go.AddComponent<MeshFilter>().SetSharedMesh(MeshPrimitives::Shared(type));
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(Material::Create(unlit ? Shader::Unlit() : Shader::Lit(), color, name));
    return go;
}

} // namespace engine

#include "engine/render/BlobShadow.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// Before the other blended things (effects, telegraphs) so that they draw over the shadow.
constexpr int ShadowQueue = 2900;

// Shadows of one colour share a material, so that a crowd of units keeps one material among them.
MaterialPtr SharedMaterial(Color color) {
    static std::vector<std::pair<Color, MaterialPtr>> cache;
    for (const auto& [c, material] : cache)
        if (c == color) return material;
    MaterialPtr material = Material::Create(Shader::Unlit(), color, "BlobShadow");
    material->SetBlend(BlendMode::Transparent);
    material->SetRenderQueue(ShadowQueue);
    cache.emplace_back(color, material);
    return material;
}
} // namespace

void BlobShadow::Configure(float radius, Color color, float lift) {
    _radius = std::max(radius, 0.01f);
    MeshRenderer* disc = _disc.Get();
    if (disc == nullptr) {
        GameObject& object = GameObject::Create("BlobShadow", &GetTransform());
        object.SetLayer(GetGameObject().Layer());
        // One shared unit disc, scaled per object.
        static const MeshPtr mesh = MeshPrimitives::SoftDisc(0.5f, 0.5f, 20);
        object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
        disc = &object.AddComponent<MeshRenderer>();
        _disc.Reset(disc);
    }
    disc->SetSharedMaterial(SharedMaterial(color));
    Transform& transform = disc->GetTransform();
    transform.SetLocalPosition({0.0f, lift, 0.0f});
    transform.SetLocalScale({_radius * 2.0f, 1.0f, _radius * 2.0f});
}

} // namespace engine

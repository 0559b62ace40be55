/*
 * Builds telegraph objects from code: a root with the preview component, a background decal and a
 * filler the preview can scale. Circle and cone share one radial builder and differ in their fan
 * mesh, while the strip uses boxes on scaled holders. Meshes and materials come from static
 * caches, so telegraphs with the same shape or colour share them, and changing one in place would
 * change every user of it.
 */
#include "combat/TelegraphTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "combat/StandartCircularFillPreview.h"
#include "combat/StandartConeFillPreview.h"
#include "combat/StandartStraightFillPreview.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace {

// Decals lie just above the ground, the filler above its background.
constexpr float BackgroundHeight = 0.04f;
constexpr float FillerHeight = 0.06f;

// A flat fan around +z in the ground plane, seen from both sides (decals are looked at from above only, but
// the winding then never matters).
engine::MeshPtr Fan(float radius, float halfAngle) {
    // Keyed by the exact float values; the lookup adds an empty entry for a new key, which is
    // filled at the end through the same reference.
    static std::map<std::pair<float, float>, engine::MeshPtr> cache;
    auto& mesh = cache[{radius, halfAngle}];
    if (mesh) return mesh;
    // Steps of at most 7.5 degrees, with an even count so that one rim vertex lies straight ahead.
    // A half angle of 75 gives 20 segments of 7.5 degrees; 10 gives 4 segments of 5 degrees.
    const int segments = std::max(4, static_cast<int>(std::ceil(halfAngle / 7.5f)) * 2);
    std::vector<engine::Vector3> vertices{engine::Vector3::Zero()};
    std::vector<engine::Vector3> normals{engine::Vector3::Up()};
    // One more rim vertex than segments, since both edges need one. Vertex 0 is the centre, so the
    // rim takes indices 1 to segments + 1.
    for (int i = 0; i <= segments; ++i) {
        const float a = (-halfAngle + 2.0f * halfAngle * static_cast<float>(i) / static_cast<float>(segments)) * engine::Mathf::Deg2Rad;
        // Sine on x and cosine on z put angle 0 on +z, the forward direction.
        vertices.emplace_back(std::sin(a) * radius, 0.0f, std::cos(a) * radius);
        normals.push_back(engine::Vector3::Up());
    }
    std::vector<int> triangles;
    // Each segment is added twice with opposite winding, which makes it visible from both sides.
    for (int i = 1; i <= segments; ++i) triangles.insert(triangles.end(), {0, i, i + 1, 0, i + 1, i});
    mesh = engine::Mesh::Create("TelegraphFan");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// One material per exact colour, alpha included; transparent blending lets that alpha show the
// ground through the decal.
engine::MaterialPtr DecalMaterial(engine::Color colour) {
    static std::map<std::tuple<float, float, float, float>, engine::MaterialPtr> cache;
    auto& material = cache[{colour.r, colour.g, colour.b, colour.a}];
    if (!material) {
        material = engine::Material::Create(engine::Shader::Unlit(), colour, "Telegraph");
        material->SetBlend(engine::BlendMode::Transparent);
    }
    return material;
}

engine::GameObject& Decal(const char* name, engine::Transform& parent, engine::MeshPtr mesh, engine::Color colour,
                          engine::Vector3 localPosition, engine::Vector3 localScale = engine::Vector3::One()) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(localPosition);
    object.GetTransform().SetLocalScale(localScale);
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(DecalMaterial(colour));
    return object;
}

// A radial telegraph: root (scaled by the radius) > background decal, filler (scaled 0..1) > its decal.
template <class Preview>
Preview& Radial(const char* name, engine::Transform& parent, const TelegraphLook& look, engine::MeshPtr mesh) {
    engine::GameObject& root = engine::GameObject::Create(name, &parent);
    // The mesh is passed by copy here because the filler decal below needs the same pointer.
    Decal("Background", root.GetTransform(), mesh, look.background, {0.0f, BackgroundHeight, 0.0f});
    engine::GameObject& filler = engine::GameObject::Create("Filler", &root.GetTransform());
    Decal("FillerDecal", filler.GetTransform(), mesh, look.filler, {0.0f, FillerHeight, 0.0f});
    auto& preview = root.AddComponent<Preview>();
    // The preview gets the holder and not the decal, so scaling it grows the fan from its centre
    // and leaves the decal's own offset alone.
    preview.filler.Reset(&filler);
    root.SetActive(false);
    return preview;
}

} // namespace

StandartCircularFillPreview& TelegraphTemplates::Circle(engine::Transform& parent, const TelegraphLook& look) {
    // At 180 degrees to each side the first and last rim vertices meet at the back and close the
    // disc.
    return Radial<StandartCircularFillPreview>("CircleTelegraph", parent, look, Fan(1.0f, 180.0f));
}

StandartConeFillPreview& TelegraphTemplates::Cone(engine::Transform& parent, const TelegraphLook& look, float halfAngle) {
    // Below 1 degree the fan would shrink to a line, and above 180 it would overlap itself.
    return Radial<StandartConeFillPreview>("ConeTelegraph", parent, look, Fan(2.0f, std::clamp(halfAngle, 1.0f, 180.0f)));
}

StandartStraightFillPreview& TelegraphTemplates::Strip(engine::Transform& parent, const TelegraphLook& look) {
    engine::GameObject& root = engine::GameObject::Create("StripTelegraph", &parent);
    // Each strip's box reaches from its pivot forward by one unit of its z scale.
    auto strip = [&](const char* name, engine::Color colour, float height, float width) -> engine::GameObject& {
        engine::GameObject& holder = engine::GameObject::Create(name, &root.GetTransform());
        // Width goes on x, and z starts at 0 so the strip has no length until the preview's Setup
        // sets one.
        holder.GetTransform().SetLocalScale({width, 1.0f, 0.0f});
        // The box is centred half a unit ahead, so it spans 0 to 1 along the holder's z: a z scale
        // of 6 stretches it from 0 to 6 while its rear edge stays at the pivot.
        Decal("Decal", holder.GetTransform(), engine::MeshPrimitives::Shared(engine::PrimitiveType::Box), colour,
              {0.0f, height, 0.5f}, {1.0f, 0.01f, 1.0f});
        return holder;
    };
    engine::GameObject& background = strip("Background", look.background, BackgroundHeight, look.stripWidth);
    // The narrower filler leaves a rim of background visible: a width of 2 gives a filler of 1.8,
    // with 0.1 free on each side.
    engine::GameObject& filler = strip("Filler", look.filler, FillerHeight, look.stripWidth * 0.9f);
    auto& preview = root.AddComponent<StandartStraightFillPreview>();
    preview.background.Reset(&background);
    preview.filler.Reset(&filler);
    root.SetActive(false);
    return preview;
}

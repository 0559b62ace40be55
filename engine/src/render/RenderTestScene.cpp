/*
 * Builds a fixed scene that exercises the renderer: camera, sun, ground, unlit colour markers, a
 * field of lit shapes, shapes behind the camera, particle systems, a label, a path line and some
 * debug panel controls. The options set how many field shapes, offscreen shapes and particles are
 * made. Build takes its marker and background values from the public Markers and BackgroundColor,
 * so code that inspects a picture can compare against the same numbers. Objects are placed by
 * formula, without random numbers, so equal options give the same layout.
 */
#include "engine/render/RenderTestScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugPanel.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"

namespace engine {

namespace {
// Also used for the widths of the field rows and the facing of the label, so both follow when the
// camera is moved.
const Vector3 CameraPosition(0.0f, 14.0f, -16.0f);
const Vector3 CameraTarget(0.0f, 0.0f, 4.0f);
constexpr float MarkerScale = 2.0f;
}  // namespace

Color RenderTestScene::BackgroundColor() { return Color(0.55f, 0.75f, 0.95f, 1.0f); }

std::vector<RenderTestMarker> RenderTestScene::Markers() {
    return {{"Marker Red", Vector3(-3.2f, 1.0f, 2.0f), Color(1, 0, 0, 1)},
            {"Marker Green", Vector3(0.0f, 1.0f, 2.0f), Color(0, 1, 0, 1)},
            {"Marker Blue", Vector3(3.2f, 1.0f, 2.0f), Color(0, 0, 1, 1)}};
}

void RenderTestScene::Build(const RenderTestSceneOptions& options) {
    GameObject& camObject = GameObject::Create("Main Camera");
    camObject.SetTag(Camera::MainCameraTag);
    camObject.GetTransform().SetPosition(CameraPosition);
    camObject.GetTransform().LookAt(CameraTarget);
    Camera& camera = camObject.AddComponent<Camera>();
    camera.SetFieldOfView(50.0f);
    camera.SetClipPlanes(0.3f, 200.0f);
    camera.SetBackgroundColor(BackgroundColor());

    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>();

    Primitives::Create(PrimitiveType::Plane, "Ground", Color(0.86f, 0.78f, 0.58f)).GetTransform().SetLocalScale({4, 1, 4});

    // Markers: unlit, so their pixels carry exactly their colour.
    const PrimitiveType markerTypes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder};
    // Runs through markerTypes alongside the markers; a fourth marker needs a fourth type there,
    // or the index leaves the array.
    int m = 0;
    for (const RenderTestMarker& marker : Markers()) {
        GameObject& go = Primitives::Create(markerTypes[m++], marker.name, marker.color, nullptr, true);
        go.GetTransform().SetPosition(marker.position);
        go.GetTransform().SetLocalScale(Vector3::One() * MarkerScale);
    }

    // The field: rows further and further back, each as wide as the view is there.
    const PrimitiveType fieldTypes[] = {PrimitiveType::HexPrism, PrimitiveType::Box,      PrimitiveType::Sphere,
                                        PrimitiveType::Capsule,  PrimitiveType::Cylinder, PrimitiveType::Cone};
    const int columns = 20;
    for (int i = 0; i < std::max(options.primitives, 0); ++i) {
        // Twenty shapes fill a row before the next begins. Shape 45 has row 2 and column 5, so z
        // is 7.8, the distance to the camera about 27.6, halfWidth about 5.5 and x about -2.5.
        int row = i / columns, col = i % columns;
        float z = 6.0f + float(row) * 0.9f;
        float distance = Vector3::Distance(CameraPosition, Vector3(0, 0, z));
        float halfWidth = 0.2f * distance;
        // The added half puts a shape in the middle of its column, so the first and last stand
        // equally far inside the row's ends.
        float x = -halfWidth + 2.0f * halfWidth * (float(col) + 0.5f) / float(columns);
        // Steps the hue by 0.137 and wraps at 1, so neighbours differ clearly: shape 8 reaches
        // 1.096 and takes hue 0.096.
        Color c = Color::HSVToRGB(std::fmod(float(i) * 0.137f, 1.0f), 0.65f, 0.9f);
        GameObject& go = Primitives::Create(fieldTypes[i % 6], "Field " + std::to_string(i), c);
        go.GetTransform().SetPosition({x, 0.35f, z});
        go.GetTransform().SetLocalScale(Vector3::One() * 0.45f);
        // A different turn for neighbouring shapes, kept below a full circle: shape 10 gives 370
        // and so turns 10 degrees.
        go.GetTransform().SetRotation(Quaternion::Euler(0.0f, float(i * 37 % 360), 0.0f));
    }
    for (int i = 0; i < std::max(options.offscreenPrimitives, 0); ++i) {
        GameObject& go = Primitives::Create(fieldTypes[i % 6], "Behind " + std::to_string(i), Color::Gray());
        // The camera stands at z -16 and looks towards positive z, so everything from -30
        // backwards is behind it and should be culled.
        go.GetTransform().SetPosition({float(i % 20) - 10.0f, 0.5f, -30.0f - float(i / 20)});
    }

    if (options.particles > 0) {
        // About 50 live particles per system: 25 a second living 2 seconds.
        int systems = std::max(1, (options.particles + 49) / 50);
        // Both divisions round up, so the systems together hold at least the number asked for. 120
        // particles give 3 systems of 40; 130 give 3 systems of 44, which is 132.
        int perSystem = (options.particles + systems - 1) / systems;
        for (int s = 0; s < systems; ++s) {
            GameObject& go = GameObject::Create("Sparks " + std::to_string(s));
            // Spreads the systems evenly from -5 to 5, so three stand at -5, 0 and 5. A single one
            // is put at 0, which also avoids dividing by zero.
            float x = systems == 1 ? 0.0f : -5.0f + 10.0f * float(s) / float(systems - 1);
            go.GetTransform().SetPosition({x, 0.5f, 24.0f});
            ParticleSystem& ps = go.AddComponent<ParticleSystem>();
            ps.Main().startLifetime = 2.0f;
            ps.Main().startSpeed = ParticleRange(1.0f, 2.0f);
            ps.Main().startSize = ParticleRange(0.3f, 0.5f);
            ps.Main().startColor = Color(1.0f, 0.75f, 0.2f, 1.0f);
            ps.Main().maxParticles = perSystem;
            // Particles live 2 seconds, so emitting half of perSystem each second levels off at
            // perSystem alive: 22 a second keeps 44.
            ps.Emission().rateOverTime = float(perSystem) / 2.0f;
            ps.Shape().angle = 30.0f;
            ps.Shape().radius = 0.4f;
            ps.ColorOverLifetime().enabled = true;
        }
    }

    GameObject& label = GameObject::Create("Label");
    label.GetTransform().SetPosition({0.0f, 4.5f, 12.0f});
    // The target is the camera position mirrored through the label, here (0, -5, 40), so the
    // label's forward axis points away from the camera.
    label.GetTransform().LookAt(label.GetTransform().Position() * 2.0f - CameraPosition);
    auto& text = label.AddComponent<TextMesh>();
    text.SetText("Stranded Squad");
    text.SetCharacterSize(0.08f);
    text.SetFontSize(48);
    text.SetColor(Color(0.15f, 0.15f, 0.2f));

    // A few options so that the debug panel has something to show in this scene.
    GameObject* sunObject = &sun;
    Handle<Light> sunLight(sun.GetComponent<Light>());
    DebugPanel& panel = DebugPanel::Get();
    // The callbacks hold handles and test them at each use, so with the light gone the getter
    // gives 0 and the setter does nothing.
    panel.AddFloat("Test Scene", "Light intensity", [sunLight] { return sunLight ? sunLight->Intensity() : 0.0f; },
                   [sunLight](float v) { if (sunLight) sunLight->SetIntensity(v); }, 0.0f, 4.0f, sunObject);
    panel.AddBool("Test Scene", "Show label", [h = Handle<GameObject>(&label)] { return h && h->ActiveSelf(); },
                  [h = Handle<GameObject>(&label)](bool on) { if (h) h->SetActive(on); }, sunObject);
    panel.AddButton("Test Scene", "Turn the sun", [sunLight] {
        if (sunLight) sunLight->GetTransform().Rotate(Vector3(0, 45, 0), Space::World);
    }, sunObject);

    GameObject& path = GameObject::Create("Path");
    auto& line = path.AddComponent<LineRenderer>();
    // Raised by 0.05 so that the line and the ground plane do not compete for the same depth.
    line.SetPositions({{-6, 0.05f, 4}, {-2, 0.05f, 4.5f}, {2, 0.05f, 4}, {6, 0.05f, 4.5f}});
    line.SetWidth(0.25f, 0.25f);
    line.SetColors(Color(1, 1, 1, 0.9f), Color(0.3f, 0.3f, 0.3f, 0.9f));
}

} // namespace engine

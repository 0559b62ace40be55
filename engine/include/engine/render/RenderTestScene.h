#pragma once
// A tool scene for checking the renderer: a camera, a light, a ground, three unlit marker primitives
// in pure colours at fixed places, a field of lit primitives and looping particle effects. The app's
// --test-scene option shows it; the render benchmark draws it at the game's size.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct RenderTestSceneOptions {
    int primitives = 60;          ///< lit field primitives in view
    int particles = 0;            ///< live particles aimed for (spread over a few systems)
    int offscreenPrimitives = 0;  ///< extra primitives placed behind the camera (culling check)
};

struct RenderTestMarker {
    std::string name;
    Vector3 position;  ///< world centre
    Color color;
};

class RenderTestScene {
public:
    /// Builds the scene into the current runtime's active scene.
    static void Build(const RenderTestSceneOptions& options = {});
    /// The three markers: red, green and blue, always in view of the scene's camera.
    static std::vector<RenderTestMarker> Markers();
    static Color BackgroundColor();
};

} // namespace engine

#pragma once

namespace engine {
class Camera;
class Renderer;
}

namespace Kelvo::Extensions {

class RendererExtensions {
public:
    /// True when the renderer's world bounds lie at least partly inside the camera's view frustum.
    static bool IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera);
};

} // namespace Kelvo::Extensions

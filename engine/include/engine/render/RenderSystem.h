#pragma once
// Draws the frame in Render() (Order 100): every camera in depth order (the 3D scene: opaque, then
// blended back to front), then the Draw2DQueue lists, then the debug overlay; then clears the queue.
// Renderers, cameras and lights register themselves while active. Headless (no window attached)
// nothing is drawn and no renderer is looked at during the frame: each camera's view is kept, and
// culling against it runs the first time IsVisible() or LastStats() is asked after the frame, so both
// stay true to what a screen would show without costing anything when nobody asks.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Camera;
class Light;
class Renderer;
class Window;

struct RenderStats {
    int cameras = 0;
    int renderers = 0;  ///< registered and considered by the cameras
    int visible = 0;    ///< passed culling (summed over cameras)
    int culled = 0;     ///< rejected by culling (summed over cameras)
    int drawCalls = 0;
    int triangles = 0;
    int particles = 0;
    int lists2D = 0;
};

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;
    /// The current runtime's render system.
    static RenderSystem& Get();

    int Order() const override { return 100; }
    void Render() override;

    /// Draws into this window from now on (null: headless again). The window must outlive the
    /// attachment; GPU resources are made lazily and freed on detach.
    void AttachWindow(Window* window);
    Window* AttachedWindow() const { return _window; }
    bool HasGpu() const;

    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Light& light);
    void Unregister(Light& light);
    const std::vector<Renderer*>& Renderers() const { return _renderers; }
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    /// The first registered light (null: the default light).
    Light* MainLight() const { return _lights.empty() ? nullptr : _lights.front(); }

    Color AmbientLight() const { return _ambient; }
    void SetAmbientLight(Color color) { _ambient = color; }

    /// Rendering quality, 0 (lowest) to 2; the slow-device probe sets 0.
    int QualityLevel() const { return _quality; }
    void SetQualityLevel(int level);

    const RenderStats& LastStats() const {
        ResolveCulling();
        return _stats;
    }
    /// Culls against the views of headless cameras not yet culled (IsVisible and LastStats call it).
    void ResolveCulling() const;

    /// Culls and (with a GPU) draws one camera now, outside the usual frame order.
    void RenderCamera(Camera& camera);
    /// The last picture shown on screen, bottom row first (null without a GPU or before the first
    /// frame).
    TexturePtr CaptureScreen();

    struct Backend;

private:
    friend struct RenderSystemBackendAccess;
    void CullAndDraw(Camera& camera, bool toScreen);
    struct View {
        std::array<Plane, 6> planes;
        uint32_t mask = 0;
    };
    /// Marks what the view sees; returns the renderers seen when `seen` is given.
    void Cull(const View& view, std::vector<Renderer*>* seen) const;

    Window* _window = nullptr;
    std::unique_ptr<Backend> _backend;
    std::vector<Renderer*> _renderers;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;
    Color _ambient{0.42f, 0.44f, 0.50f, 1.0f};
    int _quality = 2;
    mutable RenderStats _stats;
    mutable std::vector<View> _pendingViews;  // headless views culled when first asked
    mutable bool _visibilityResetDue = false;  // a headless frame began: every renderer unseen
    bool _frameDrawn = false;
};

} // namespace engine

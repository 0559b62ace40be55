#pragma once
// The OpenGL 3.3 side of the render system: programs, uploaded meshes and textures, render targets
// and the off-screen picture every frame is drawn into (then copied to the window), so the last frame
// can always be read back.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;
class Renderer;
class Window;

struct DrawLight {
    Vector3 direction{0.35f, -1.0f, 0.5f};  // the way the light travels
    Color color = Color(1.0f, 0.96f, 0.9f);
    float intensity = 1.0f;
    Color ambient;
};

struct RenderSystem::Backend {
    Backend();
    ~Backend();
    /// Compiles the programs on first use; false when the context cannot run them.
    bool Ready();

    /// Makes the screen picture the window's size.
    void BeginFrame(int width, int height);
    /// Binds the camera's target (its texture, or the screen picture), sets its viewport, clears.
    void BeginCamera(const Camera& camera);
    void DrawRenderers(const Camera& camera, const std::vector<Renderer*>& visible, const DrawLight& light,
                       RenderStats& stats);
    void EndCamera(const Camera& camera);
    void Draw2D(const std::vector<const Draw2DList*>& lists, RenderStats& stats);
    /// Leaves the screen picture bound (for the overlay).
    void BindScreen();
    /// Copies the screen picture to the window and shows it.
    void Present(Window& window);
    bool ReadScreen(Texture2D& out);
    int ScreenWidth() const;
    int ScreenHeight() const;
    void Download(const RenderTexture& target);
    /// Frees uploads whose data is gone.
    void CollectGarbage();

    struct Impl;
    std::unique_ptr<Impl> impl;
};

struct RenderSystemBackendAccess {
    static void Download(RenderSystem& system, const RenderTexture& target);
};

} // namespace engine

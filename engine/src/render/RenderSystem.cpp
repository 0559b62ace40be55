/*
 * Keeps the lists of renderers, cameras and lights and turns them into frames. Render resets the
 * statistics, sorts the active cameras and passes them to CullAndDraw, which tests the renderers
 * against the view and hands those seen to the backend; the 2D lists, the overlay and presenting
 * follow. Without a GPU the views are only queued, and ResolveCulling works through them once
 * visibility is asked for. The lists hold plain pointers, so an object must unregister before it
 * is destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugPanel.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "render/GlBackend.h"

namespace engine {

RenderSystem::RenderSystem() {
    // The overlay reads the debug panel while this system renders; made now, since a system created
    // while the runtime walks its systems shifts the walk and runs one of them twice.
    Runtime::Current().GetSystem<DebugPanel>();
}

RenderSystem::~RenderSystem() { AttachWindow(nullptr); }

RenderSystem& RenderSystem::Get() { return Runtime::Current().GetSystem<RenderSystem>(); }

void RenderSystem::AttachWindow(Window* window) {
    if (window == _window) return;
    if (_backend && _window != nullptr && _window->IsOpen()) {
        // GPU objects go while their context is still current.
        _window->MakeCurrent();
        _backend.reset();
    }
    // Still has a backend to drop only when the old window was closed or null; no context is made
    // current in that case.
    _backend.reset();
    _window = window;
    // Nothing has been drawn to the new window yet, so CaptureScreen returns null until Render
    // completes a frame.
    _frameDrawn = false;
    if (_window != nullptr && _window->IsOpen()) {
        _window->MakeCurrent();
        _backend = std::make_unique<Backend>();
        if (!_backend->Ready()) {
            Log::Error("Renderer: the OpenGL programs could not be made; drawing nothing");
            _backend.reset();
        }
    }
}

bool RenderSystem::HasGpu() const { return _backend != nullptr && _window != nullptr && _window->IsOpen(); }

void RenderSystem::Register(Renderer& renderer) {
    if (renderer.RegistryIndex() >= 0) return;
    renderer.SetRegistryIndex(static_cast<int>(_renderers.size()));
    _renderers.push_back(&renderer);
}

void RenderSystem::Unregister(Renderer& renderer) {
    int i = renderer.RegistryIndex();
    // The slot must hold this very renderer, so a second call or a stale index changes nothing.
    if (i < 0 || static_cast<size_t>(i) >= _renderers.size() || _renderers[size_t(i)] != &renderer) return;
    // Swap-remove: registration order does not matter for drawing (blended items are sorted).
    Renderer* last = _renderers.back();
    _renderers[size_t(i)] = last;
    last->SetRegistryIndex(i);
    _renderers.pop_back();
    // Must come after the moved index is written: when the renderer is itself the last one, both
    // writes hit the same object and -1 has to win.
    renderer.SetRegistryIndex(-1);
}

void RenderSystem::Register(Camera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}
void RenderSystem::Unregister(Camera& camera) { std::erase(_cameras, &camera); }
void RenderSystem::Register(Light& light) {
    if (std::find(_lights.begin(), _lights.end(), &light) == _lights.end()) _lights.push_back(&light);
}
void RenderSystem::Unregister(Light& light) { std::erase(_lights, &light); }

void RenderSystem::SetQualityLevel(int level) {
    _quality = std::clamp(level, 0, QualitySettings::LevelCount - 1);
}

// Only ever sets the visible flag to true, so a renderer seen by one camera stays visible when
// another misses it; clearing is done once per frame by the callers. The statistics count per
// view: a renderer seen by two cameras adds two to visible, and one masked out by its layer adds
// to neither number.
void RenderSystem::Cull(const View& view, std::vector<Renderer*>* seen) const {
    for (Renderer* r : _renderers) {
        if (!LayerMask::Contains(view.mask, r->GetGameObject().Layer())) continue;
        if (GeometryUtility::TestPlanesAABB(view.planes, r->WorldBounds())) {
            r->SetVisible(true);
            if (seen != nullptr) seen->push_back(r);
            _stats.visible++;
        } else {
            _stats.culled++;
        }
    }
}

// Does the work that headless frames put off. The overdue reset has to run before the culling, or
// it would wipe the marks just made. Further calls in the same frame find the flag and the queue
// cleared and return at once.
void RenderSystem::ResolveCulling() const {
    if (_visibilityResetDue) {
        for (Renderer* r : _renderers) r->SetVisible(false);
        _visibilityResetDue = false;
    }
    if (_pendingViews.empty()) return;
    std::vector<View> views;
    // Taken out of the queue before culling, so a view is counted once however often visibility is
    // asked for.
    views.swap(_pendingViews);
    for (const View& v : views) Cull(v, nullptr);
}

void RenderSystem::CullAndDraw(Camera& camera, bool toScreen) {
    _stats.cameras++;
    View view{camera.FrustumPlanes(), camera.CullingMask()};
    const RenderTexturePtr& target = camera.TargetTexture();
    if (!HasGpu()) {
        // Headless: a target still gets the camera's clear colour so that reading it back is defined.
        if (target) {
            target->FillCpu(camera.BackgroundColor());
            target->MarkDrawn(false);
        }
        _pendingViews.push_back(view);
        return;
    }
    ResolveCulling();  // views left from headless frames come first
    std::vector<Renderer*> visible;
    visible.reserve(_renderers.size());
    Cull(view, &visible);
    if (!target && !toScreen) return;
    DrawLight light;
    // With no main light, DrawLight keeps its default values and only the ambient part is filled
    // in.
    if (Light* l = MainLight()) {
        light.direction = l->Direction();
        light.color = l->GetColor();
        light.intensity = l->Intensity();
    }
    light.ambient = _ambient;
    _backend->BeginCamera(camera);
    _backend->DrawRenderers(camera, visible, light, _stats);
    _backend->EndCamera(camera);
}

void RenderSystem::Render() {
    _stats = RenderStats{};
    _stats.renderers = static_cast<int>(_renderers.size());
    // Views from the last frame that nobody asked about are dropped, as they would describe an old
    // picture.
    _pendingViews.clear();
    const bool gpu = HasGpu();
    // Headless, nobody may ask what was seen: resetting every renderer waits for the first question.
    _visibilityResetDue = !gpu;
    if (gpu) {
        for (Renderer* r : _renderers) r->SetVisible(false);
        _window->MakeCurrent();
        _backend->BeginFrame(_window->Width(), _window->Height());
    }
    std::vector<Camera*> cameras;
    for (Camera* c : _cameras)
        if (c->IsActiveAndEnabled()) cameras.push_back(c);
    // Lower depth draws first, and the stable sort keeps cameras of equal depth in the order they
    // registered.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    // Cameras drawing into textures go first: screen cameras may show those pictures.
    for (Camera* c : cameras)
        if (c->TargetTexture()) CullAndDraw(*c, false);
    for (Camera* c : cameras)
        if (!c->TargetTexture()) CullAndDraw(*c, true);
    if (gpu) {
        _backend->Draw2D(Draw2DQueue::Lists(), _stats);
        // Comes after the 2D lists so that the overlay lands on top of them; presenting has to be
        // last.
        _backend->BindScreen();
        _window->DrawOverlay();
        _backend->Present(*_window);
        _frameDrawn = true;
    }
    // Also done headless, where nothing draws the lists, so they do not pile up from frame to
    // frame.
    Draw2DQueue::Clear();
}

// Draws one camera outside the usual frame. Neither the statistics nor the visible flags are
// reset, so its results add to those of the last Render.
void RenderSystem::RenderCamera(Camera& camera) {
    if (HasGpu()) {
        _window->MakeCurrent();
        // _frameDrawn is set at the end of Render, so before the first complete frame it falls to
        // this call to begin one with the window's current size.
        if (!_frameDrawn) _backend->BeginFrame(_window->Width(), _window->Height());
    }
    CullAndDraw(camera, true);
}

TexturePtr RenderSystem::CaptureScreen() {
    if (!HasGpu() || !_frameDrawn) return nullptr;
    _window->MakeCurrent();
    auto t = std::make_shared<Texture2D>(_backend->ScreenWidth(), _backend->ScreenHeight(), "Screenshot");
    if (!_backend->ReadScreen(*t)) return nullptr;
    return t;
}

} // namespace engine

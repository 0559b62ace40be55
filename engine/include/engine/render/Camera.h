#pragma once
// A camera looks along its object's forward axis (+z) with y up. Screen points are in pixels with the
// origin at the bottom left of the screen (or of its target texture); viewport points are 0..1 over
// the camera's own rectangle; a screen or viewport point's z is the distance in world units in front
// of the camera. Every conversion works headless, against engine::Screen's size.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

class Camera : public Component {
public:
    /// The first active and enabled camera whose object is tagged "MainCamera" (null when none).
    static Camera* Main();
    static constexpr const char* MainCameraTag = "MainCamera";

    /// Vertical field of view in degrees (clamped to 1..179).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool ortho) { _orthographic = ortho; }
    /// Half the view's height in world units when orthographic.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 1e-4f ? size : 1e-4f; }
    float NearClipPlane() const { return _near; }
    float FarClipPlane() const { return _far; }
    /// Refused (with a log line) unless 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    /// Part of the target drawn into, 0..1 (default the whole target).
    Rect ViewportRect() const { return _rect; }
    void SetViewportRect(Rect rect) { _rect = rect; }
    /// Cameras draw in ascending depth order; later ones draw over earlier ones.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    /// Layers drawn by this camera.
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
    /// Null: the screen.
    const RenderTexturePtr& TargetTexture() const { return _target; }
    void SetTargetTexture(RenderTexturePtr target) { _target = std::move(target); }

    /// Width over height of the camera's pixel rectangle.
    float Aspect() const;
    /// The camera's rectangle in target pixels.
    Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }

    /// World to the camera's own space (x right, y up, z ahead).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    /// Projection times world-to-camera.
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// A ray from the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    /// Left, right, bottom, top, near and far planes, their normals pointing into the view.
    std::array<Plane, 6> FrustumPlanes() const;
    /// Whether any part of the box may be in view (a conservative test: boxes near a frustum corner
    /// can pass while just outside).
    bool IsInView(const Bounds& bounds) const;

    /// Draws this camera now (into its target texture, or the screen) outside the usual frame order;
    /// headless it fills the target with its background colour.
    void Render();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    Color _background = Color(0.19f, 0.30f, 0.47f, 1.0f);
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    Rect _rect{0, 0, 1, 1};
    float _depth = 0.0f;
    uint32_t _cullingMask = 0xFFFFFFFFu;
    RenderTexturePtr _target;
    // The inverse of the camera's pose, kept while the pose is exactly the same: world canvases project
    // every corner of every board through it each frame.
    mutable bool _viewKept = false;
    mutable Vector3 _viewPosition;
    mutable Quaternion _viewRotation;
    mutable Matrix4x4 _worldToCamera;
};

} // namespace engine

/*
 * Turns a camera's transform, lens and rectangle into matrices and converts points between world,
 * viewport and screen space. Viewport coordinates run from 0 to 1 across the camera's rectangle,
 * and every screen conversion passes through them. The z of a converted point is its depth in
 * front of the camera and must be kept for the way back. A camera is registered with the
 * RenderSystem while enabled, and Main searches that list.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// The first match in the RenderSystem's order wins, and the result is null when there is none.
Camera* Camera::Main() {
    for (Camera* c : RenderSystem::Get().Cameras())
        if (c->IsActiveAndEnabled() && c->GetGameObject().CompareTag(MainCameraTag)) return c;
    return nullptr;
}

void Camera::OnEnable() { RenderSystem::Get().Register(*this); }
void Camera::OnDisable() { RenderSystem::Get().Unregister(*this); }

void Camera::SetFieldOfView(float degrees) {
    // std::clamp would let NaN through, so it is refused first.
    if (!std::isfinite(degrees)) return;
    _fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Written as a negated test so that NaN, for which each comparison is false, is refused too.
    if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
        Log::Warning("Camera '" + Name() + "': clip planes need 0 < near < far; kept as they were");
        return;
    }
    _near = nearPlane;
    _far = farPlane;
}

// Clamps the edges rather than the size: x 0.75 with width 0.5 on 800 pixels gives edges 0.75 and
// 1, so x is 600 and the width 200. The one-pixel minimum keeps Aspect and ScreenToViewportPoint
// from dividing by zero.
Rect Camera::PixelRect() const {
    float w = _target ? float(_target->Width()) : float(Screen::Width());
    float h = _target ? float(_target->Height()) : float(Screen::Height());
    Rect r = _rect;
    float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, std::max((x1 - x0) * w, 1.0f), std::max((y1 - y0) * h, 1.0f));
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.width / r.height;
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps the object's own scale from stretching the view.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
}

// Inverts the pose only when position or rotation has changed. It writes the kept values although
// it is const, so calls on one camera should not overlap across threads.
Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    const Vector3 p = t.Position();
    const Quaternion q = t.Rotation();
    // Compared value by value (no tolerance): a kept inverse is the very matrix a fresh one would be.
    const bool same = _viewKept && p.x == _viewPosition.x && p.y == _viewPosition.y && p.z == _viewPosition.z &&
                      q.x == _viewRotation.x && q.y == _viewRotation.y && q.z == _viewRotation.z && q.w == _viewRotation.w;
    if (!same) {
        _worldToCamera = Matrix4x4::TRS(p, q, Vector3::One()).Inverse();
        _viewPosition = p;
        _viewRotation = q;
        _viewKept = true;
    }
    return _worldToCamera;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (_orthographic) {
        // The size is half the view's height: 5 with an aspect of 2 shows 20 by 10 units.
        float h = _orthographicSize, w = h * Aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, _near, _far);
    }
    return Matrix4x4::Perspective(_fieldOfView, Aspect(), _near, _far);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 cam = WorldToCameraMatrix().MultiplyPoint3x4(world);
    if (_orthographic) {
        float h = _orthographicSize, w = h * Aspect();
        return {(cam.x / w + 1.0f) * 0.5f, (cam.y / h + 1.0f) * 0.5f, cam.z};
    }
    // A point on the camera plane has no projection; keep it finite.
    float z = std::fabs(cam.z) < 1e-6f ? (cam.z < 0.0f ? -1e-6f : 1e-6f) : cam.z;
    // t is half the view's height at depth 1. At 90 degrees t is 1, so a point at y 5 and depth 10
    // gives y 0.5, which is viewport 0.75.
    float t = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    float x = cam.x / (z * t * Aspect()), y = cam.y / (z * t);
    // The true depth is returned, not the adjusted z, so a negative value tells the caller that
    // the point is behind the camera.
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, cam.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = PixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Undoes WorldToViewportPoint. In perspective x and y spread with v.z, so a depth of 0 gives the
// camera's own position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    Vector3 cam;
    if (_orthographic) {
        float h = _orthographicSize, w = h * Aspect();
        cam = {nx * w, ny * h, v.z};
    } else {
        float t = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
        cam = {nx * v.z * t * Aspect(), ny * v.z * t, v.z};
    }
    return CameraToWorldMatrix().MultiplyPoint3x4(cam);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, _near});
    if (_orthographic) return Ray(onNear, GetTransform().Forward());
    // Any second depth gives the same line; one unit further is enough. The ray starts on the near
    // plane, not at the camera.
    Vector3 onFar = ViewportToWorldPoint({viewport.x, viewport.y, _near + 1.0f});
    return Ray(onNear, onFar - onNear);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

std::array<Plane, 6> Camera::FrustumPlanes() const { return GeometryUtility::CalculateFrustumPlanes(ViewProjectionMatrix()); }

// Rebuilds all six planes on each call, so for many bounds it is cheaper to call FrustumPlanes
// once and test against that.
bool Camera::IsInView(const Bounds& bounds) const { return GeometryUtility::TestPlanesAABB(FrustumPlanes(), bounds); }

void Camera::Render() { RenderSystem::Get().RenderCamera(*this); }

} // namespace engine

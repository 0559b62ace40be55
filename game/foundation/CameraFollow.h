#pragma once
// The game camera's rig. In its follow mode it keeps the camera at a fixed offset from the squad's mid point,
// with a small sideways lean after the followed object's heading. On request it pans to a point of interest,
// holds there for the pan's length and comes back. Every transition blends position, Euler angles and field
// of view from where the camera is to where it should be on the unscaled frame time, so pans run while the
// game is slowed to a near stop; once settled the camera sits exactly on its target.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "foundation/Singleton.h"
#include "foundation/Ticker.h"
#include "foundation/utilities/TransformData.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}

namespace Zubaris::Utilities {

/// How the camera sits in one follow mode.
struct FollowData {
    /// Position offset from the followed object, and the camera's Euler angles (degrees, 0..360).
    TransformData followOffset;
    /// The offsets blended between when useBlending.
    std::vector<TransformData> followOffsets;
    /// The heading against which the lean is measured.
    engine::Vector3 leanDirection;
    /// [Units: m] the lean at full alignment.
    float leanMultiplier = 1.0f;
    bool useBlending = false;
    /// [Limit: 0..1] the blend position along followOffsets.
    float blendT = 0.0f;
    /// [Units: degrees] the field of view in this mode.
    float fov = 60.0f;
    /// Followed instead of the rig's target when set.
    engine::Handle<engine::Transform> overrideFollowTarget;

    /// followOffset, or with blending the offset at blendT along followOffsets.
    TransformData FollowOffset() const;
};

/// One pan to a point of interest (the caller's record; the rig keeps a copy while it runs).
struct PanToObjectData {
    engine::Handle<engine::Transform> targetTransform;
    /// Use offsetToTarget instead of the mode's follow offset.
    bool changeTransformOffset = false;
    TransformData offsetToTarget;
    float fov = 60.0f;
    /// Its frequency is the pan's length in seconds, counted from the start of the pan.
    Ticker panTimer;

    /// Stores the callback and resets the pan timer.
    void OnStartPan(std::function<void()> onCompletePan);
    /// Advances the pan timer; reaching its length calls the callback (once). True when it did.
    bool TickTimer(float deltaTime);

private:
    std::function<void()> _onCompleted;
};

/// The rig's tuning (content/camera.json).
struct CameraFollowSettings {
    float cameraChangeSpeed = 0.5f;
    FollowData followMidPoint;
};

class CameraFollow : public Singleton<CameraFollow> {
public:
    enum class CameraMode : int { DontFollow = -1, FollowMidPoint = 0 };
    static constexpr const char* DefaultFile = "camera.json";
    /// Blend speeds of a pan's way there and back (lerpT per unscaled second).
    static constexpr float PanInSpeed = 3.0f;
    static constexpr float PanOutSpeed = 2.0f;
    /// [Units: m] the pointer arrow's height above a pan target.
    static constexpr float PointerArrowHeight = 4.0f;

    static bool ReadSettings(const engine::OrderedJson& json, const std::string& fileName, CameraFollowSettings& out,
                             std::vector<std::string>& errors);

    engine::Handle<engine::Camera> camera;
    CameraMode cameraMode = CameraMode::FollowMidPoint;
    /// The followed object (the squad's mid point object in the game).
    engine::Handle<engine::Transform> target;
    /// Indexed by mode.
    std::vector<FollowData> followDatas;
    /// Blend position of the running transition; 1 or more is settled.
    float lerpT = 0.1f;
    /// Shown above a pan target when asked for.
    engine::Handle<engine::GameObject> pointerArrow;

    void ApplySettings(const CameraFollowSettings& settings);
    /// Null for DontFollow (or a mode without data).
    const FollowData* CurrentFollowData() const;
    bool IsPanning() const { return _panData.has_value(); }
    float CameraChangeSpeed() const { return _cameraChangeSpeed; }
    float RightLean() const { return _rightLean; }

    void SetTarget(engine::Transform* newTarget, bool initialize);
    /// Snaps onto the follow position (no blend); needs a target and a mode with follow data.
    void SetInitialPosition();
    /// Blends to another mode at `cameraChangeSpeed`; the current mode changes nothing.
    void ChangeCameraMode(CameraMode newCameraMode, float cameraChangeSpeed);
    /// Starts a pan (replacing a running one, whose completion is then never called). Input is left alone.
    void PanToObject(const PanToObjectData& panData, bool showPointerArrow);
    /// A pan with hero input off, held for the pan timer's length in real time, then input on again.
    engine::Routine StartPanSequence(PanToObjectData panData, bool showPointerArrow);
    /// Ends the pan: the way back to the follow position starts.
    void OnPanCompleted();

    engine::Ray GetRayFromScreenPoint(engine::Vector3 screenPosition) const;
    engine::Ray GetRayFromTouchPoint() const;
    engine::Vector3 GetViewportPointFromScreenPoint(engine::Vector3 point) const;
    engine::Vector3 GetScreenPointFromViewportPoint(engine::Vector3 point) const;
    engine::Vector3 GetScreenPointFromWorldPoint(engine::Vector3 point) const;
    engine::Vector3 GetWorldPointFromScreenPoint(engine::Vector3 point) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void LateUpdate() override;

private:
    void CaptureStart(bool withFov);
    /// A point conversion through the camera (the point as it is without one).
    engine::Vector3 Convert(engine::Vector3 (engine::Camera::*conversion)(engine::Vector3) const,
                            engine::Vector3 point) const;

    engine::Vector3 _lerpStartPosition;
    engine::Vector3 _lerpTargetPosition;
    engine::Vector3 _lerpStartEuler;
    engine::Vector3 _lerpTargetEuler;
    float _lerpStartFov = 60.0f;
    float _lerpTargetFov = 60.0f;
    float _rightLean = 0.0f;
    float _cameraChangeSpeed = 0.5f;
    std::optional<PanToObjectData> _panData;
};

} // namespace Zubaris::Utilities

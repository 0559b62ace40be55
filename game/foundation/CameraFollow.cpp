/*
 * Moves the camera by blending from a captured start pose to a target pose, with lerpT as the
 * fraction covered. LateUpdate refreshes the target each frame from the running pan or, without
 * one, from the current mode's follow data, and then writes the pose. Snaps, mode changes and pans
 * only set up the start, target, fraction and speed that LateUpdate works from. ApplySettings
 * supplies the follow data that the mode lookup needs.
 */
#include "foundation/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "foundation/ContentVectorReader.h"
#include "foundation/GameManager.h"

namespace Zubaris::Utilities {

using engine::Vector3;

// ---- Records --------------------------------------------------------------------------------------------

TransformData FollowData::FollowOffset() const {
    if (!useBlending || followOffsets.empty()) return followOffset;
    // blendT is stretched over the list's index range. With three offsets and blendT 0.75, x is
    // 1.5, so the result lies halfway between entries 1 and 2. At blendT 1 both indices are the
    // last entry and the weight is 0.
    float x = std::clamp(blendT, 0.0f, 1.0f) * static_cast<float>(followOffsets.size() - 1);
    size_t low = static_cast<size_t>(std::floor(x));
    size_t high = std::min(static_cast<size_t>(std::ceil(x)), followOffsets.size() - 1);
    return TransformData::Lerp(followOffsets[low], followOffsets[high], x - static_cast<float>(low));
}

void PanToObjectData::OnStartPan(std::function<void()> onCompletePan) {
    _onCompleted = std::move(onCompletePan);
    panTimer.ResetTimer();
}

bool PanToObjectData::TickTimer(float deltaTime) {
    if (!panTimer.Tick(deltaTime)) return false;
    // The callback may end the owner of this record: it is taken out first.
    auto onCompleted = std::move(_onCompleted);
    // A moved-from std::function has an unspecified value, so only this explicit null makes sure
    // that a later tick cannot call the callback again.
    _onCompleted = nullptr;
    if (onCompleted) onCompleted();
    return true;
}

// ---- Settings -------------------------------------------------------------------------------------------

namespace {
// Angles blend as plain numbers from a start read back in [0, 360): targets outside it would spin the camera.
TransformData ReadOffset(engine::ContentReader r) {
    TransformData offset;
    offset.position = ContentVectorReader::ReadRequired(r, "position");
    offset.eulerAngles = ContentVectorReader::ReadRequired(r, "eulerAngles");
    // The range test is negated so that NaN, which fails both comparisons, is reported too.
    for (float a : {offset.eulerAngles.x, offset.eulerAngles.y, offset.eulerAngles.z})
        if (!(a >= 0.0f && a < 360.0f)) r.AddError("eulerAngles", "every angle must be from 0 to below 360");
    r.RejectUnknownFields();
    return offset;
}
} // namespace

bool CameraFollow::ReadSettings(const engine::OrderedJson& json, const std::string& fileName, CameraFollowSettings& out,
                                std::vector<std::string>& errors) {
    engine::ContentReader r(json, fileName);
    out.cameraChangeSpeed = r.FloatRequired("cameraChangeSpeed", engine::ContentLimit::Above(0));
    engine::ContentReader mode = r.Child("followMidPoint");
    FollowData& data = out.followMidPoint;
    data.followOffset = ReadOffset(mode.Child("followOffset"));
    if (mode.Has("followOffsets"))
        for (engine::ContentReader& entry : mode.Array("followOffsets")) data.followOffsets.push_back(ReadOffset(entry));
    data.useBlending = mode.Bool("useBlending", false);
    data.blendT = mode.Float("blendT", 0.0f, engine::ContentLimit::Between(0, 1));
    if (data.useBlending && data.followOffsets.empty()) mode.AddError("followOffsets", "blending needs offsets");
    data.leanDirection = ContentVectorReader::ReadRequired(mode, "leanDirection");
    data.leanMultiplier = mode.Float("leanMultiplier", 1.0f);
    data.fov = mode.FloatInRange("fov", 1.0f, 179.0f);
    mode.RejectUnknownFields();
    r.RejectUnknownFields();
    // Errors are appended, so those already in the caller's list stay. The output has been filled
    // field by field by now, even when a field was bad; only a true result means that it is
    // complete.
    errors.insert(errors.end(), r.Errors().begin(), r.Errors().end());
    return r.Ok();
}

void CameraFollow::ApplySettings(const CameraFollowSettings& settings) {
    _cameraChangeSpeed = settings.cameraChangeSpeed;
    // The single entry lands at index 0, the value of CameraMode::FollowMidPoint. Replacing the
    // list invalidates pointers obtained earlier from CurrentFollowData.
    followDatas = {settings.followMidPoint};
}

// ---- Follow ---------------------------------------------------------------------------------------------

void CameraFollow::OnCreate() {
    Singleton<CameraFollow>::OnCreate();
    // A camera assigned beforehand is kept; otherwise the one on the same object is used.
    if (!camera) camera = GetComponent<engine::Camera>();
}

void CameraFollow::OnStart() {
    if (target && CurrentFollowData() != nullptr) SetInitialPosition();
}

const FollowData* CameraFollow::CurrentFollowData() const {
    int mode = static_cast<int>(cameraMode);
    // DontFollow is -1 and must be caught here, before the cast to an unsigned index.
    if (mode < 0 || mode >= static_cast<int>(followDatas.size())) return nullptr;
    return &followDatas[static_cast<size_t>(mode)];
}

void CameraFollow::SetTarget(engine::Transform* newTarget, bool initialize) {
    target.Reset(newTarget);
    if (initialize) SetInitialPosition();
}

void CameraFollow::SetInitialPosition() {
    const FollowData* data = CurrentFollowData();
    engine::Transform* followed = target.Get();
    engine::Camera* cam = camera.Get();
    if (data == nullptr || followed == nullptr || cam == nullptr) {
        engine::Log::Warning("CameraFollow: no target, camera or follow data to start from; the camera stays");
        return;
    }
    // Marks the rig as settled, so the next LateUpdate puts the camera straight on its target
    // instead of continuing an old blend.
    lerpT = 1.0f;
    TransformData offset = data->FollowOffset();
    engine::Transform& transform = cam->GetTransform();
    transform.SetPosition(followed->Position() + offset.position);
    transform.SetLocalEulerAngles(offset.eulerAngles);
    cam->SetFieldOfView(data->fov);
    _lerpTargetEuler = offset.eulerAngles;
    _lerpTargetFov = data->fov;
    _lerpTargetPosition = transform.Position();
    CaptureStart(true);
}

// Takes the camera's present pose as the start of the next blend. Without withFov the old start
// field of view stays, which does not show while settled because the blend then uses the target
// value alone.
void CameraFollow::CaptureStart(bool withFov) {
    engine::Camera* cam = camera.Get();
    if (cam == nullptr) return;
    _lerpStartPosition = cam->GetTransform().Position();
    _lerpStartEuler = cam->GetTransform().EulerAngles();
    if (withFov) _lerpStartFov = cam->FieldOfView();
}

void CameraFollow::ChangeCameraMode(CameraMode newCameraMode, float cameraChangeSpeed) {
    if (newCameraMode == cameraMode) return;
    cameraMode = newCameraMode;
    // The start is the pose of this moment, even halfway through another blend, so the camera does
    // not jump when lerpT returns to 0.
    CaptureStart(true);
    lerpT = 0.0f;
    _cameraChangeSpeed = cameraChangeSpeed;
    // DontFollow has no data: the targets stay as they are and LateUpdate leaves the camera alone.
    if (const FollowData* data = CurrentFollowData()) {
        _lerpTargetEuler = data->FollowOffset().eulerAngles;
        _lerpTargetFov = data->fov;
    }
}

void CameraFollow::LateUpdate() {
    engine::Transform* followed = target.Get();
    engine::Camera* cam = camera.Get();
    // DontFollow also holds up a running pan, since its timer is ticked further down.
    if (followed == nullptr || cam == nullptr || cameraMode == CameraMode::DontFollow) return;
    const float dt = engine::Time::UnscaledDeltaTime();
    // The speed is the inverse of the blend time: 0.5 takes 2 s. Once settled, the start is
    // refreshed every frame instead; PanToObject relies on that when it keeps the mode's offset,
    // as it then captures no position itself.
    if (lerpT < 1.0f) lerpT += dt * _cameraChangeSpeed;
    else CaptureStart(false);

    const FollowData* data = CurrentFollowData();
    if (_panData) {
        engine::Transform* panTarget = _panData->targetTransform.Get();
        // If the pan target is gone, the pan runs out its time over the followed object.
        Vector3 point = panTarget != nullptr ? panTarget->Position() : followed->Position();
        Vector3 offset = _panData->changeTransformOffset ? _panData->offsetToTarget.position
                         : data != nullptr           ? data->FollowOffset().position
                                                     : Vector3::Zero();
        _lerpTargetPosition = point + offset;
        _lerpTargetFov = _panData->fov;
        // On completion OnPanCompleted clears _panData, captures the present pose and sets lerpT
        // to 0, so the writes below leave the camera in place for this frame. _panData must not be
        // read after this call.
        if (_panData->panTimer.Tick(dt)) OnPanCompleted();
    } else if (data != nullptr) {
        // Each frame closes a share of the gap to the wanted lean: 4% at a frame time of 0.02 s.
        // The clamp keeps a frame longer than half a second from overshooting.
        float c = std::clamp(2.0f * dt, 0.0f, 1.0f);
        // For unit vectors the dot product runs from 1 (same heading) to -1 (opposite), so the
        // lean lies within leanMultiplier on either side. An override target changes the followed
        // point but not this heading.
        float lean = Vector3::Dot(data->leanDirection, followed->Forward()) * data->leanMultiplier;
        _rightLean += (lean - _rightLean) * c;
        engine::Transform* overrideTarget = data->overrideFollowTarget.Get();
        Vector3 point = overrideTarget != nullptr ? overrideTarget->Position() : followed->Position();
        TransformData offset = data->FollowOffset();
        _lerpTargetPosition = point + offset.position + Vector3::Right() * _rightLean;
        _lerpTargetEuler = offset.eulerAngles;
        _lerpTargetFov = data->fov;
    }

    // The last step usually takes lerpT past 1; the clamp makes the blend end exactly on the
    // target.
    float b = std::clamp(lerpT, 0.0f, 1.0f);
    engine::Transform& transform = cam->GetTransform();
    transform.SetPosition(_lerpStartPosition + (_lerpTargetPosition - _lerpStartPosition) * b);
    transform.SetEulerAngles(_lerpStartEuler + (_lerpTargetEuler - _lerpStartEuler) * b);
    cam->SetFieldOfView(_lerpStartFov + (_lerpTargetFov - _lerpStartFov) * b);
}

// ---- Pans -----------------------------------------------------------------------------------------------

void CameraFollow::PanToObject(const PanToObjectData& panData, bool showPointerArrow) {
    lerpT = 0.0f;
    // Only a pan with its own offset turns the camera. Otherwise the target angles stay, and just
    // the position and field of view move.
    if (panData.changeTransformOffset) {
        CaptureStart(false);
        _lerpTargetEuler = panData.offsetToTarget.eulerAngles;
    }
    // The settled refresh leaves the field of view out, so it has to be captured here for both
    // kinds of pan.
    if (engine::Camera* cam = camera.Get()) _lerpStartFov = cam->FieldOfView();
    _cameraChangeSpeed = PanInSpeed;
    // The timer reset and all ticks act on this copy, so the caller's record does not change.
    _panData = panData;
    _lerpTargetFov = panData.fov;
    // The rig ends the pan itself (OnPanCompleted) when the timer runs out.
    _panData->OnStartPan(nullptr);
    if (showPointerArrow)
        if (engine::GameObject* arrow = pointerArrow.Get())
            if (engine::Transform* panTarget = panData.targetTransform.Get()) {
                // The arrow is placed once, at the start; it does not follow a target that moves
                // during the pan.
                arrow->GetTransform().SetPosition(panTarget->Position() + Vector3::Up() * PointerArrowHeight);
                arrow->SetActive(true);
            }
}

void CameraFollow::OnPanCompleted() {
    _panData.reset();
    // No target is set here: the next LateUpdate finds no pan and fills it from the follow data.
    // At PanOutSpeed the way back takes half a second.
    CaptureStart(true);
    lerpT = 0.0f;
    _cameraChangeSpeed = PanOutSpeed;
    if (engine::GameObject* arrow = pointerArrow.Get()) arrow->SetActive(false);
}

// The record is taken by value because the routine still needs it after suspending, when a
// reference to the caller's object could dangle.
engine::Routine CameraFollow::StartPanSequence(PanToObjectData panData, bool showPointerArrow) {
    if (GameManager* game = GameManager::Instance()) game->SetGameplayState(GameplayState::UI, false);
    PanToObject(panData, showPointerArrow);
    // This wait runs beside the rig's own pan timer and has the same length. The Game state
    // therefore returns about when the way back begins, not when it ends.
    co_await engine::WaitForSecondsRealtime(panData.panTimer.frequency);
    // The manager is looked up again because it may have gone during the wait.
    if (GameManager* game = GameManager::Instance()) game->SetGameplayState(GameplayState::Game, false);
}

// ---- Conversions ----------------------------------------------------------------------------------------

engine::Ray CameraFollow::GetRayFromScreenPoint(Vector3 screenPosition) const {
    engine::Camera* cam = camera.Get();
    return cam != nullptr ? cam->ScreenPointToRay(screenPosition) : engine::Ray();
}

engine::Ray CameraFollow::GetRayFromTouchPoint() const { return GetRayFromScreenPoint(engine::Input::MousePosition()); }

// Keeps the check for a missing camera in one place; the four conversions below differ only in the
// camera method they pass.
Vector3 CameraFollow::Convert(Vector3 (engine::Camera::*conversion)(Vector3) const, Vector3 point) const {
    engine::Camera* cam = camera.Get();
    return cam != nullptr ? (cam->*conversion)(point) : point;
}

Vector3 CameraFollow::GetViewportPointFromScreenPoint(Vector3 point) const {
    return Convert(&engine::Camera::ScreenToViewportPoint, point);
}

Vector3 CameraFollow::GetScreenPointFromViewportPoint(Vector3 point) const {
    return Convert(&engine::Camera::ViewportToScreenPoint, point);
}

Vector3 CameraFollow::GetScreenPointFromWorldPoint(Vector3 point) const {
    return Convert(&engine::Camera::WorldToScreenPoint, point);
}

Vector3 CameraFollow::GetWorldPointFromScreenPoint(Vector3 point) const {
    return Convert(&engine::Camera::ScreenToWorldPoint, point);
}

} // namespace Zubaris::Utilities

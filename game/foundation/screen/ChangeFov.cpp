/*
 * Maps a screen band to its angle, and writes an angle to the camera and to the follow modes of a
 * rig on the same object.
 */
#include "foundation/screen/ChangeFov.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "foundation/CameraFollow.h"

namespace Zubaris::Utilities {

float ChangeFov::ValueFor(Band band) const {
    switch (band) {
    case Band::UltraWide: return ultraWideValue;
    case Band::Wide: return wideScreenValue;
    case Band::ThreeByFour: return ipadValue;
    case Band::VideoRecording: return videoRecordingValue;
    }
    // Reached only by a value outside the enum, which gets the 9:16 angle.
    return wideScreenValue;
}

void ChangeFov::SetFov(float degrees) {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera == nullptr) {
        engine::Log::Warning("ChangeFov on \"" + Name() + "\": no camera on the object; the field of view stays");
        return;
    }
    camera->SetFieldOfView(degrees);
    // Each mode is taken by reference; changing copies would leave the rig's own angles as they
    // were.
    if (CameraFollow* rig = GetComponent<CameraFollow>())
        for (FollowData& mode : rig->followDatas) mode.fov = degrees;
}

} // namespace Zubaris::Utilities

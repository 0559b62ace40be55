#pragma once
// Sets the field of view of the camera on its object by the screen's band: the taller the screen, the
// wider the angle, so that a tall phone shows about as much ground across as a 9:16 one.
//
// The camera rig on the same object writes the field of view of its mode every frame; the angle is set
// in each of the rig's follow modes as well, or the rig would undo it on the next frame.
#include "foundation/screen/ScreenRatioSetting.h"

namespace Zubaris::Utilities {

class ChangeFov : public ScreenRatioSetting {
public:
    /// [Units: degrees] [Limit: 1..179] by band: wide screens, tablets, 9:16 phones, tall phones.
    float videoRecordingValue = 40.0f;
    float ipadValue = 50.0f;
    float wideScreenValue = 60.0f;
    float ultraWideValue = 65.0f;

    /// The value of a band.
    float ValueFor(Band band) const;

    void OnUltraWideScreen() override { SetFov(ultraWideValue); }
    void OnWideScreen() override { SetFov(wideScreenValue); }
    void OnThreeByFourScreen() override { SetFov(ipadValue); }
    void OnVideoRecordingScreen() override { SetFov(videoRecordingValue); }

private:
    void SetFov(float degrees);
};

} // namespace Zubaris::Utilities

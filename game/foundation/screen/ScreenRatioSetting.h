#pragma once
// Adapts something in the scene to the shape of the screen, once, on its first frame. The shape is the
// screen's width over its height (portrait phones are below 1), sorted into four bands: tall phones,
// phones of the 9:16 kind, tablets, and wide screens such as those of a recording.
#include "engine/core/Component.h"

namespace Zubaris::Utilities {

class ScreenRatioSetting : public engine::Component {
public:
    enum class Band { UltraWide = 0, Wide = 1, ThreeByFour = 2, VideoRecording = 3 };
    /// [Limit: upper ends of the bands, exclusive] below 0.55 tall phones, below 0.7 phones, below 0.79 tablets.
    static constexpr float UltraWideBelow = 0.55f;
    static constexpr float WideBelow = 0.7f;
    static constexpr float ThreeByFourBelow = 0.79f;

    /// Width over height as a float (an integer division would call every screen tall); 0 without a height.
    static float Ratio(int width, int height);
    static Band BandOf(float ratio);
    /// Runs the reaction of the current screen's band now (the first frame does it by itself).
    void Apply();

    virtual void OnUltraWideScreen() = 0;
    virtual void OnWideScreen() = 0;
    virtual void OnThreeByFourScreen() = 0;
    virtual void OnVideoRecordingScreen() = 0;

protected:
    void OnStart() override { Apply(); }
};

} // namespace Zubaris::Utilities

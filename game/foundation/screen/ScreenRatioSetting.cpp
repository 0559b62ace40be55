/*
 * Turns the screen's size into a band and calls that band's reaction.
 */
#include "foundation/screen/ScreenRatioSetting.h"

#include "engine/platform/Screen.h"

namespace Zubaris::Utilities {

float ScreenRatioSetting::Ratio(int width, int height) {
    // A height of 0 gives ratio 0, which falls into the UltraWide band.
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
}

// The tests must run from the lowest limit up: 1080 by 1920 gives 0.5625, which misses 0.55 and
// stops at 0.7, so Wide.
ScreenRatioSetting::Band ScreenRatioSetting::BandOf(float ratio) {
    if (ratio < UltraWideBelow) return Band::UltraWide;
    if (ratio < WideBelow) return Band::Wide;
    if (ratio < ThreeByFourBelow) return Band::ThreeByFour;
    return Band::VideoRecording;
}

void ScreenRatioSetting::Apply() {
    switch (BandOf(Ratio(engine::Screen::Width(), engine::Screen::Height()))) {
    case Band::UltraWide: OnUltraWideScreen(); break;
    case Band::Wide: OnWideScreen(); break;
    case Band::ThreeByFour: OnThreeByFourScreen(); break;
    case Band::VideoRecording: OnVideoRecordingScreen(); break;
    }
}

} // namespace Zubaris::Utilities

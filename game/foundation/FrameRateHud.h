#pragma once
// The HUD's frame-rate line: a small overlay text in the top left corner showing the frames per
// second and the average frame time over the last half second of real time (so it reads the same
// while the game is paused or slowed).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class FrameRateHud : public engine::Component {
public:
    /// Real seconds between two readings.
    float updateInterval = 0.5f;

    /// Creates the HUD's overlay canvas with the line.
    static FrameRateHud& Create();

    const std::string& Line() const { return _line; }
    /// "60 FPS 16.7 ms" for `frames` frames over `seconds` of real time.
    static std::string Format(int frames, double seconds);

protected:
    void Update() override;

private:
    engine::Handle<engine::ui::Text> _text;
    std::string _line;
    int _frames = 0;
    double _elapsed = 0.0;
};

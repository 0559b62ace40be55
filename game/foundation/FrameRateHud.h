#pragma once
// The frame-rate reading of the debug panel ("Frame rate" under "Performance"): the frames per second and the
// average frame time over the last half second of real time (so it reads the same while the game is paused
// or slowed). It keeps the game's HUD free for the game.
#include <string>

#include "engine/core/Component.h"

class FrameRateHud : public engine::Component {
public:
    static constexpr const char* DebugLabel = "Frame rate";

    /// Real seconds between two readings.
    float updateInterval = 0.5f;

    /// Creates the reading and its line in the debug panel.
    static FrameRateHud& Create();

    const std::string& Line() const { return _line; }
    /// "60 FPS 16.7 ms" for `frames` frames over `seconds` of real time.
    static std::string Format(int frames, double seconds);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::string _line;
    int _frames = 0;
    double _elapsed = 0.0;
};

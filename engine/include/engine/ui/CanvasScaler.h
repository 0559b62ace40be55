#pragma once
// Fits a screen-overlay canvas to the device. The game is authored for a 1080x1920 (portrait)
// reference. ScaleWithScreenSize blends the width ratio and the height ratio logarithmically by
// matchWidthOrHeight: 0 = match width (the default: the layout keeps its width and a taller phone
// shows more height), 1 = match height, 0.5 = between. ConstantPixelSize uses a fixed factor.
#include "engine/math/Vector2.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public UiBehaviour {
public:
    static constexpr Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};

    CanvasScaler() = default;

    ScaleMode GetScaleMode() const { return _mode; }
    void SetScaleMode(ScaleMode mode);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    /// Components must be > 0; others are refused with a log line.
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);  // clamped to 0..1
    float ConstantScaleFactor() const { return _constantScale; }
    void SetConstantScaleFactor(float factor);  // > 0

    /// Screen pixels per UI unit for a screen of this size.
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

private:
    ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution = DefaultReferenceResolution;
    float _match = 0.0f;
    float _constantScale = 1.0f;
};

} // namespace engine::ui

/*
 * Computes the factor by which a canvas is scaled, either a constant or one derived from the
 * screen size against a reference resolution. Each setter that accepts its value marks the rect
 * changed and, once created, resyncs the transforms.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void CanvasScaler::SetScaleMode(ScaleMode mode) {
    _mode = mode;
    MarkRectChanged();
    if (IsCreated()) Rect().SyncTransforms();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // The negated tests also reject NaN; a positive reference keeps the divisions and logs in
    // ComputeScaleFactor defined.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        Log::Warning("CanvasScaler: reference resolution must be positive; kept the old one");
        return;
    }
    _referenceResolution = resolution;
    MarkRectChanged();
    if (IsCreated()) Rect().SyncTransforms();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = Mathf::Clamp01(match);
    MarkRectChanged();
    if (IsCreated()) Rect().SyncTransforms();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    if (!(factor > 0.0f)) return;
    _constantScale = factor;
    MarkRectChanged();
    if (IsCreated()) Rect().SyncTransforms();
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (_mode == ScaleMode::ConstantPixelSize) return _constantScale;
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    // Blending the logs keeps a 2x wider and 2x shorter screen at the same scale for match 0.5.
    float logW = std::log2(static_cast<float>(screenWidth) / _referenceResolution.x);
    float logH = std::log2(static_cast<float>(screenHeight) / _referenceResolution.y);
    // With reference 1000x500 and screen 2000x500 the logs are 1 and 0: match 0 gives 2, match 1
    // gives 1, and 0.5 gives about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, _match));
}

} // namespace engine::ui

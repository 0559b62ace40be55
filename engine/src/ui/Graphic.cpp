/*
 * Keeps a graphic's base colour apart from a tint that cross-fades animate, so a fade leaves the
 * base colour alone. CrossFadeColor and CrossFadeAlpha record a fade, and AdvanceCrossFade moves
 * the tint along it. Fading() is the one shared list that timed fades enter.
 */
#include "engine/ui/Graphic.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::SetColor(Color color) {
    _color = color;
    MarkUiChanged();
}

void Graphic::SetAlpha(float alpha) {
    _color.a = alpha;
    MarkUiChanged();
}

void Graphic::SetRaycastTarget(bool on) {
    if (on == _raycastTarget) return;
    _raycastTarget = on;
    MarkUiChanged();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    _fadeUseRgb = true;
    _fadeUseAlpha = useAlpha;
    // The negated test also sends a NaN duration down the immediate path, and the zero duration
    // stored there cancels a fade already running.
    if (!(duration > 0.0f)) {
        _tint = Color(target.r, target.g, target.b, useAlpha ? target.a : _tint.a);
        _fadeDuration = 0.0f;
        return;
    }
    _fadeFrom = _tint;
    _fadeTo = target;
    _fadeElapsed = 0.0f;
    _fadeDuration = duration;
    _fadeIgnoreTimeScale = ignoreTimeScale;
    // The flag stops a restarted fade from listing the same graphic twice.
    if (!_fadeListed) {
        _fadeListed = true;
        Fading().emplace_back(this);
    }
}

std::vector<Handle<Graphic>>& Graphic::Fading() {
    static std::vector<Handle<Graphic>> fading;
    return fading;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = _tint;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
    // Has to follow the call, because CrossFadeColor turns _fadeUseRgb on.
    _fadeUseRgb = false;
}

void Graphic::AdvanceCrossFade(float deltaTime, float unscaledDeltaTime) {
    if (_fadeDuration <= 0.0f) return;
    _fadeElapsed += _fadeIgnoreTimeScale ? unscaledDeltaTime : deltaTime;
    float t = Mathf::Clamp01(_fadeElapsed / _fadeDuration);
    Color c = Color::Lerp(_fadeFrom, _fadeTo, t);
    if (_fadeUseRgb) {
        _tint.r = c.r;
        _tint.g = c.g;
        _tint.b = c.b;
    }
    if (_fadeUseAlpha) _tint.a = c.a;
    if (t >= 1.0f) _fadeDuration = 0.0f;
}

Canvas* Graphic::GetCanvas() const { return Rect().GetCanvas(); }

} // namespace engine::ui

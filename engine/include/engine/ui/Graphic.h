#pragma once
// A drawable, hit-testable UI element. Its colour is multiplied by a cross-fade tint (colour
// transitions of buttons, CrossFadeColor/CrossFadeAlpha) and by the alpha of the canvas groups above.
// Hit tests use the RectTransform's rectangle; raycastTarget off makes it transparent to presses.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

class Canvas;

class Graphic : public UiBehaviour {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha);
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on);

    /// Fades the tint to `target` over `duration` seconds (scaled time unless ignoreTimeScale).
    /// Without useAlpha only r, g, b fade and the tint's alpha stays.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// The current cross-fade tint (white when none ran).
    Color Tint() const { return _tint; }
    bool IsCrossFading() const { return _fadeDuration > 0.0f; }

    /// Nearest canvas, or null.
    Canvas* GetCanvas() const;
    /// Called for a screen point already inside the rectangle: whether it counts as a hit (all of
    /// the rectangle by default; custom graphics may refine it).
    virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) const { return true; }
    /// Emits the local-space geometry for drawing (mesh.PixelScale() tells screen pixels per unit).
    virtual void PopulateMesh(UiMesh& mesh) const = 0;
    /// colour x tint, as drawn before canvas groups.
    Color DrawColor() const { return _color * _tint; }

    /// Advances a running cross-fade (the UiSystem calls it once per frame).
    void AdvanceCrossFade(float deltaTime, float unscaledDeltaTime);
    /// Graphics that started a cross-fade and may still run it (process wide): the UiSystem advances
    /// those it draws instead of asking every graphic each frame.
    static std::vector<Handle<Graphic>>& Fading();

protected:
    Graphic() = default;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    Color _fadeFrom = Color::White();
    Color _fadeTo = Color::White();
    float _fadeElapsed = 0.0f;
    float _fadeDuration = 0.0f;
    bool _fadeIgnoreTimeScale = false;
    bool _fadeUseRgb = true;
    bool _fadeUseAlpha = true;
    bool _raycastTarget = true;
    bool _fadeListed = false;
    friend class UiSystem;
};

} // namespace engine::ui

#pragma once
// The start splash: a progress bar fills while the game gets ready, then the splash fades away (real time).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

class SplashScreen : public engine::Component {
public:
    engine::Handle<engine::ui::CanvasGroup> fadeCanvasGroup;
    engine::Handle<engine::ui::Image> progressBarFill;
    float startDelay = 1.0f;  ///< [Units: s]
    float fadeTime = 0.5f;    ///< [Units: s]

    void SetFadeLevel(float alpha);
    /// With a positive delay the bar fills over `delay` while the fade waits startDelay; else the bar is full.
    void FadeIn(float delay);
    void FadeOut();

protected:
    void OnStart() override;

private:
    void Kill();
    engine::Tween AlphaTo(float alpha);

    engine::Tween _fadeTween;
    engine::Tween _progressTween;
};

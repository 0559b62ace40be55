#pragma once
// A full-screen image that fades the scene in from black when the game starts (and out again on request), on
// real time.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class Fader : public engine::Component {
public:
    engine::Handle<engine::ui::Image> fadeImage;
    float startDelay = 0.2f;  ///< [Units: s]
    float fadeTime = 0.6f;    ///< [Units: s]

    void SetFadeLevel(float alpha);
    /// Fades the image out of view and hides it at the end; a positive delay waits startDelay first.
    void FadeIn(float delay);
    void FadeOut();
    bool IsFading() const { return _fadeTween.IsActive(); }

protected:
    void OnStart() override;

private:
    void Kill();
    engine::Tween AlphaTo(float alpha);

    engine::Tween _fadeTween;
};

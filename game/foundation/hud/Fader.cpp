/*
 * Drives the image's alpha with one tween at a time: a new fade or a direct level first kills the
 * running one, so two never write the alpha together. On start the image is made opaque and then
 * faded to clear.
 */
#include "foundation/hud/Fader.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void Fader::OnStart() {
    SetFadeLevel(1.0f);
    FadeIn(startDelay);
}

void Fader::Kill() {
    if (_fadeTween.IsActive()) _fadeTween.Kill();
}

void Fader::SetFadeLevel(float alpha) {
    Kill();
    if (engine::ui::Image* image = fadeImage.Get()) image->SetAlpha(alpha);
}

engine::Tween Fader::AlphaTo(float alpha) {
    engine::Handle<engine::ui::Image> image = fadeImage;
    // Both lambdas go through a handle, so once the image is gone they read 0 and write nothing.
    return engine::Tweens::To<float>([image] { return image.Get() != nullptr ? image->Alpha() : 0.0f; },
                                     [image](float a) {
                                         if (engine::ui::Image* i = image.Get()) i->SetAlpha(a);
                                     },
                                     alpha, fadeTime)
        .SetTarget(this)
        .SetUpdate(true);
}

void Fader::FadeIn(float delay) {
    Kill();
    // A finished fade-in leaves the object inactive.
    GetGameObject().SetActive(true);
    engine::Handle<engine::GameObject> self(&GetGameObject());
    _fadeTween = AlphaTo(0.0f).OnComplete([self] {
        if (engine::GameObject* o = self.Get()) o->SetActive(false);
    });
    if (delay > 0.0f) _fadeTween.SetDelay(startDelay);
}

void Fader::FadeOut() {
    Kill();
    _fadeTween = AlphaTo(1.0f);
}

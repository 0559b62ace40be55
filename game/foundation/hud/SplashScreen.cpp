/*
 * Covers the game at start, then fades away by tweening a canvas group's alpha while a progress
 * bar fills. OnStart makes the splash opaque and calls FadeIn, whose fade ends by deactivating the
 * object; FadeOut tweens the alpha back to 1. SetFadeLevel, FadeIn and FadeOut stop both tweens
 * first, so an older one cannot overwrite their values.
 */
#include "foundation/hud/SplashScreen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void SplashScreen::OnStart() {
    // Must come before FadeIn, since SetFadeLevel stops running tweens and would cancel the fade.
    SetFadeLevel(1.0f);
    // With the defaults the bar fills in 1.0 s, the fade takes 0.5 s more, and the object is
    // inactive after 1.5 s.
    FadeIn(startDelay);
}

void SplashScreen::Kill() {
    if (_fadeTween.IsActive()) _fadeTween.Kill();
    if (_progressTween.IsActive()) _progressTween.Kill();
}

void SplashScreen::SetFadeLevel(float alpha) {
    Kill();
    if (engine::ui::CanvasGroup* group = fadeCanvasGroup.Get()) group->SetAlpha(alpha);
}

engine::Tween SplashScreen::AlphaTo(float alpha) {
    // The lambdas hold a copied handle, so a group that is gone reads as 0 and ignores writes.
    engine::Handle<engine::ui::CanvasGroup> group = fadeCanvasGroup;
    return engine::Tweens::To<float>([group] { return group.Get() != nullptr ? group->Alpha() : 0.0f; },
                                     [group](float a) {
                                         if (engine::ui::CanvasGroup* g = group.Get()) g->SetAlpha(a);
                                     },
                                     alpha, fadeTime)
        .SetTarget(this)
        .SetUpdate(true);
}

void SplashScreen::FadeIn(float delay) {
    Kill();
    // An earlier completed fade leaves the object inactive.
    GetGameObject().SetActive(true);
    engine::ui::Image* bar = progressBarFill.Get();
    if (delay > 0.0f && bar != nullptr) {
        // The tween reads its start from the bar, so the bar is emptied first.
        bar->SetFillAmount(0.0f);
        engine::Handle<engine::ui::Image> b(bar);
        _progressTween = engine::Tweens::To<float>([b] { return b.Get() != nullptr ? b->FillAmount() : 0.0f; },
                                                   [b](float f) {
                                                       if (engine::ui::Image* i = b.Get()) i->SetFillAmount(f);
                                                   },
                                                   1.0f, delay)
                             .SetEase(engine::Ease::Linear)
                             .SetTarget(bar)
                             .SetUpdate(true);
    } else if (bar != nullptr) {
        bar->SetFillAmount(1.0f);
    }
    engine::Handle<engine::GameObject> self(&GetGameObject());
    _fadeTween = AlphaTo(0.0f).OnComplete([self] {
        if (engine::GameObject* o = self.Get()) o->SetActive(false);
    });
    if (delay > 0.0f) _fadeTween.SetDelay(startDelay);
}

void SplashScreen::FadeOut() {
    Kill();
    _fadeTween = AlphaTo(1.0f);
}

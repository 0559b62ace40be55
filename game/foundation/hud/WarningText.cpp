/*
 * Shows a label by growing it from scale 0 and hides it by setting the scale back to 0. The
 * _isActive flag is raised by ShowWarningText and lowered either by the sequence's last callback
 * or by HideWarningText; until then further shows are dropped. The pulse that may follow the pop
 * is a separate tween with its own handle.
 */
#include "foundation/hud/WarningText.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void WarningText::OnStart() { SetScale(0.0f); }

void WarningText::SetScale(float scale) { GetTransform().SetLocalScale({scale, scale, scale}); }

void WarningText::SetWarningText(const std::string& text) {
    if (engine::ui::Text* label = warningText.Get()) label->SetText(text);
}

void WarningText::ShowWarningText(float fadeOut) {
    if (_isActive) return;
    _isActive = true;
    if (_warningTextShowSequence.IsActive()) _warningTextShowSequence.Kill();
    engine::ui::Text* label = warningText.Get();
    // The previous fade left the label at alpha 0, so it is made opaque again before it grows.
    if (label != nullptr) label->SetAlpha(1.0f);
    SetScale(0.0f);
    engine::Handle<WarningText> self(this);
    _warningTextShowSequence = engine::Tweens::CreateSequence();
    _warningTextShowSequence.Append(
        engine::Tweens::Scale(GetTransform(), engine::Vector3::One(), popOutDuration).SetEase(popOutEase));
    // With the default times and fadeOut -1, the pop takes 0.5 s and the fade 1.5 s, so the
    // warning ends after 2 s. Without a label the fade is left out and the end callback follows
    // the pop.
    if (autoHideActive) {
        if (label != nullptr) {
            engine::Handle<engine::ui::Text> l(label);
            _warningTextShowSequence.Append(
                engine::Tweens::To<float>([l] { return l.Get() != nullptr ? l->Alpha() : 0.0f; },
                                          [l](float a) {
                                              if (engine::ui::Text* t = l.Get()) t->SetAlpha(a);
                                          },
                                          0.0f, fadeOut < 0.0f ? fadeOutDuration : fadeOut)
                    .SetEase(fadeOutEase)
                    .SetTarget(label));
        }
        _warningTextShowSequence.AppendCallback([self] {
            if (WarningText* w = self.Get()) {
                w->SetScale(0.0f);
                w->_isActive = false;
            }
        });
    } else {
        // This branch leaves _isActive set, so a new warning is accepted only after
        // HideWarningText.
        _warningTextShowSequence.AppendCallback([self] {
            WarningText* w = self.Get();
            if (w == nullptr || !w->animateAfterPopOut) return;
            if (w->_animationTweenAfterPopOut.IsActive()) w->_animationTweenAfterPopOut.Kill();
            w->_animationTweenAfterPopOut = engine::Tweens::Scale(w->GetTransform(), 1.1f, 0.5f)
                                                .SetEase(engine::Ease::InOutSine)
                                                .SetLoops(-1, engine::LoopType::Yoyo);
        });
    }
    _warningTextShowSequence.SetTarget(this);
}

void WarningText::HideWarningText() {
    if (!_isActive) return;
    if (_warningTextShowSequence.IsActive()) _warningTextShowSequence.Kill();
    // Both tweens write the scale, so they are stopped before it is set to 0; killing the sequence
    // does not reach the pulse.
    if (_animationTweenAfterPopOut.IsActive()) _animationTweenAfterPopOut.Kill();
    SetScale(0.0f);
    _isActive = false;
}

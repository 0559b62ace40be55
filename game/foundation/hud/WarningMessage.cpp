/*
 * Places the line, sets its text and runs one sequence of fade in, hold, fade out and hide. Both
 * ShowMessage forms end in SetupMessage, which replaces whatever sequence is still running.
 */
#include "foundation/hud/WarningMessage.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void WarningMessage::ShowMessage(const std::string& message, float duration) {
    ShowMessage(message, duration, defaultPos);
}

void WarningMessage::ShowMessage(const std::string& message, float duration, engine::Vector2 anchoredPos) {
    if (engine::ui::RectTransform* rect = rectTransform.Get()) rect->SetAnchoredPosition(anchoredPos);
    SetupMessage(message, duration);
}

void WarningMessage::SetupMessage(const std::string& message, float duration) {
    GetGameObject().SetActive(true);
    // A sequence left running would reach its final callback and hide the object under the new
    // message.
    if (_messageSequence.IsActive()) _messageSequence.Kill();
    if (engine::ui::Text* text = textMesh.Get()) text->SetText(message);
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    // Without a canvas group the text is shown but no sequence is made to hide it.
    if (group == nullptr) return;
    engine::Handle<engine::ui::CanvasGroup> g(group);
    auto get = [g] { return g.Get() != nullptr ? g->Alpha() : 0.0f; };
    auto set = [g](float a) {
        if (engine::ui::CanvasGroup* c = g.Get()) c->SetAlpha(a);
    };
    engine::Handle<engine::GameObject> self(&GetGameObject());
    _messageSequence = engine::Tweens::CreateSequence();
    // A duration of 1.6 s gives 0.3 + 1.6 + 0.3 = 2.2 s in all; a negative one counts as no hold.
    _messageSequence.Append(engine::Tweens::To<float>(get, set, 1.0f, FadeDuration).SetTarget(group))
        .AppendInterval(duration > 0.0f ? duration : 0.0f)
        .Append(engine::Tweens::To<float>(get, set, 0.0f, FadeDuration).SetTarget(group))
        .AppendCallback([self] {
            if (engine::GameObject* o = self.Get()) o->SetActive(false);
        });
    _messageSequence.SetTarget(this).SetUpdate(true);
}

std::string WarningMessage::Text() const {
    const engine::ui::Text* text = textMesh.Get();
    return text != nullptr ? text->GetText() : std::string();
}

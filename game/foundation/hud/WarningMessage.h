#pragma once
// The central warning line of the HUD ("Not enough coins"): it fades in over 0.3 s, holds, fades out over
// 0.3 s and hides. A new message replaces the one on screen and restarts from the current alpha. It runs on
// real time, so a warning over a paused menu still goes away.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class WarningMessage : public engine::Component {
public:
    static constexpr float FadeDuration = 0.3f;

    engine::Handle<engine::ui::RectTransform> rectTransform;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::Text> textMesh;
    engine::Vector2 defaultPos{0.0f, 260.0f};

    void ShowMessage(const std::string& message, float duration);
    void ShowMessage(const std::string& message, float duration, engine::Vector2 anchoredPos);
    void SetupMessage(const std::string& message, float duration);

    bool IsShowing() const { return GetGameObject().ActiveSelf(); }
    std::string Text() const;

private:
    engine::Sequence _messageSequence;
};

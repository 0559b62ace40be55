#pragma once
// A warning label that pops in with a bounce and fades out (the shop's "not enough gems"). A warning asked
// for while one shows is ignored. Without auto-hide it stays, pulsing gently when asked to.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"

class WarningText : public engine::Component {
public:
    engine::Handle<engine::ui::Text> warningText;
    engine::Ease popOutEase = engine::Ease::OutBounce;
    float popOutDuration = 0.5f;  ///< [Units: s]
    engine::Ease fadeOutEase = engine::Ease::InOutSine;
    float fadeOutDuration = 1.5f;  ///< [Units: s]
    bool autoHideActive = true;
    bool animateAfterPopOut = false;

    bool IsActive() const { return _isActive; }
    void SetWarningText(const std::string& text);
    /// A negative duration takes fadeOutDuration.
    void ShowWarningText(float fadeOut);
    void HideWarningText();
    void ShowWarningTextTest() { ShowWarningText(-1.0f); }

protected:
    void OnStart() override;

private:
    void SetScale(float scale);

    bool _isActive = false;
    engine::Sequence _warningTextShowSequence;
    engine::Tween _animationTweenAfterPopOut;
};

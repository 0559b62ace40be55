/*
 * Drives one brightness value on the first renderer found among the children. TurnOn starts an
 * endless yoyo tween on the material, and TurnOff kills it and writes the low value back. Without
 * a material both leave the lights alone and Brightness reports the low setting.
 */
#include "combat/visuals/AerobotHeadLightHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr const char* BrightnessProperty = "_Brightness";
}

void AerobotHeadLightHandler::OnCreate() {
    if (auto* lights = GetGameObject().GetComponentInChildren<engine::Renderer>(true)) _material = lights->GetMaterial();
    if (_material) _material->SetFloat(BrightnessProperty, minTargetBrightness);
}

void AerobotHeadLightHandler::OnDestroy() { _brightnessTween.Kill(); }

float AerobotHeadLightHandler::Brightness() const {
    return _material ? _material->GetFloat(BrightnessProperty) : minTargetBrightness;
}

void AerobotHeadLightHandler::TurnOn() {
    _brightnessTween.Kill();
    if (!_material) return;
    engine::MaterialPtr material = _material;
    // The tween starts from the current value, so without this reset a restart at 1.1 would pulse
    // between 1.1 and 1.3 instead of 0.7 and 1.3.
    material->SetFloat(BrightnessProperty, minTargetBrightness);
    _brightnessTween = engine::Tweens::To<float>([material] { return material->GetFloat(BrightnessProperty); },
                                                 [material](float value) { material->SetFloat(BrightnessProperty, value); },
                                                 maxTargetBrightness, brightnessChangeDuration)
                           .SetEase(engine::Ease::InOutSine)
                           .SetLoops(-1, engine::LoopType::Yoyo)
                           .SetTarget(this);
}

void AerobotHeadLightHandler::TurnOff() {
    // Killed before the write below, or the running pulse would overwrite the resting value.
    _brightnessTween.Kill();
    if (_material) _material->SetFloat(BrightnessProperty, minTargetBrightness);
}

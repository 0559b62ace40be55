#pragma once
// The flying robot's head lights: while its air strike is called in they pulse between two brightnesses
// without end; switched off they rest at the low one. Switching on again restarts the pulse rather than
// leaving an old one running.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

class AerobotHeadLightHandler : public engine::Component {
public:
    float minTargetBrightness = 0.7f;
    float maxTargetBrightness = 1.3f;
    float brightnessChangeDuration = 1.0f;  ///< [Units: s]

    void TurnOn();
    void TurnOff();
    bool IsOn() const { return _brightnessTween.IsActive(); }
    float Brightness() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::MaterialPtr _material;
    engine::Tween _brightnessTween;
};

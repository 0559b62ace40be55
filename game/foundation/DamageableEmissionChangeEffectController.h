#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "foundation/Damageable.h"

/// The hit flash beside a health component: each hit flashes the object towards `hitColor` (there and
/// back twice, 0.1 s each way) and, while the game's setting allows it, shows the damage rounded up as
/// a red floating number at the hit point.
///
/// The flash is kept here as a weight over time (FlashWeight); the renderer side (one flash material per
/// controller, its main and "_Emissive" colours lerped by the weight, the starting material restored at
/// the end) joins when the rendering facility offers materials.
class DamageableEmissionChangeEffectController : public engine::Component {
public:
    static constexpr const char* EmissionPropertyName = "_Emissive";
    static constexpr float FlashHalfCycle = 0.1f;  ///< [Units: s] towards hitColor, then back
    static constexpr int FlashLoops = 2;

    engine::Color hitColor = engine::Color::White();

    /// Raised when a flash starts, with its colour.
    engine::Event<engine::Color> OnFlashStarted;

    bool IsFlashing() const { return _flashTime >= 0.0f; }
    /// 0 (starting look) to 1 (hitColor) along the current flash; 0 when not flashing.
    float FlashWeight() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Restarts the flash from the starting look.
    virtual void PlayEffect();

private:
    void OnDamage(float amount, engine::Vector3 hitPosition);

    engine::Handle<Damageable> _damageable;
    engine::EventToken _subscription = 0;
    float _flashTime = -1.0f;  // seconds into the flash; negative: none
};

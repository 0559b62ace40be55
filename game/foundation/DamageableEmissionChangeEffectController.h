#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/Damageable.h"

/// The hit flash beside a health component. Each hit flashes the renderers towards `hitColor` (main and
/// "_Emissive" colours, there in 0.1 s and back in 0.1 s), then puts the starting material back; while
/// the game's setting allows it, the damage rounded up shows as a red floating number at the hit point.
class DamageableEmissionChangeEffectController : public engine::Component {
public:
    static constexpr float FlashHalfCycle = 0.1f;  ///< [Units: s] towards hitColor; as long back
    static int EmissionPropertyId();               ///< "_Emissive"

    /// The renderers that flash; when none are set, those of the object and its children at creation.
    std::vector<engine::Handle<engine::Renderer>> renderers;
    engine::Color hitColor = engine::Color::White();

    /// The flash material while a flash runs, else null.
    const engine::MaterialPtr& CurrentMaterial() const { return _flashing ? _currentMaterial : _none; }
    const engine::MaterialPtr& OriginalMaterial() const { return _orgMaterial; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Restarts the flash from the starting look.
    virtual void PlayEffect();

private:
    void OnDamage(float amount, engine::Vector3 hitPosition);
    void PutOnRenderers(const engine::MaterialPtr& material);
    void EndFlash();

    engine::Handle<Damageable> _damageable;
    engine::EventToken _subscription = 0;
    engine::MaterialPtr _orgMaterial;
    // One flash material per controller, reset from the original for every hit.
    engine::MaterialPtr _currentMaterial;
    engine::MaterialPtr _none;
    bool _flashing = false;
};

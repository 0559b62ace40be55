/*
 * Answers the damage events of the Damageable on the same object with a material flash and a
 * floating number. OnCreate collects the renderers and the material to return to, and OnEnable
 * subscribes. Each hit puts one flash material on the renderers and tweens its two colours;
 * EndFlash, reached from the second tween or from OnDisable, puts the starting material back.
 */
#include "foundation/DamageableEmissionChangeEffectController.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tweens.h"
#include "foundation/SettingsManager.h"
#include "foundation/utilities/FlyingMessageManager.h"

int DamageableEmissionChangeEffectController::EmissionPropertyId() {
    static const int id = engine::Shader::PropertyToID("_Emissive");
    return id;
}

void DamageableEmissionChangeEffectController::OnCreate() {
    _damageable = GetComponent<Damageable>();
    if (renderers.empty()) {
        for (engine::Renderer* r : GetGameObject().GetComponentsInChildren<engine::Renderer>(true)) renderers.emplace_back(r);
    }
    // The first renderer that still exists supplies the material that every renderer in the list
    // gets back after a flash, so they need to share one look.
    for (const auto& handle : renderers) {
        if (engine::Renderer* r = handle.Get()) {
            _orgMaterial = r->SharedMaterial();
            break;
        }
    }
}

void DamageableEmissionChangeEffectController::OnEnable() {
    if (Damageable* d = _damageable.Get()) {
        _subscription =
            d->OnReceivedDamage.Subscribe(*this, [this](float amount, engine::Vector3 position, engine::Vector3,
                                                        engine::GameObject*) { OnDamage(amount, position); });
    }
}

void DamageableEmissionChangeEffectController::OnDisable() {
    if (Damageable* d = _damageable.Get()) d->OnReceivedDamage.Unsubscribe(_subscription);
    _subscription = 0;
    // EndFlash is called directly instead of being left to the tween's completion, so the starting
    // material is back at once.
    if (_flashing) {
        engine::Tweens::Kill(static_cast<const engine::Object*>(this));
        EndFlash();
    }
}

void DamageableEmissionChangeEffectController::OnDamage(float amount, engine::Vector3 hitPosition) {
    PlayEffect();
    SettingsManager* settings = SettingsManager::Instance();
    // Without a settings manager the number is shown.
    if (settings != nullptr && !settings->showDamagePoints) return;
    double rounded = std::ceil(static_cast<double>(amount));
    // The negated test also stops NaN. An amount of 0.2 shows as 1 and 12.3 as 13, while 0 shows
    // nothing.
    if (!(rounded > 0.0)) return;
    auto* messages = Zubaris::Utilities::FlyingMessageManager::Instance();
    if (messages == nullptr) return;
    // Limited before the cast, since converting a double beyond the integer's range is undefined.
    long long n = rounded > 2e9 ? 2000000000LL : static_cast<long long>(rounded);
    engine::Vector3 point = hitPosition + engine::Vector3::Up() + engine::Random::InsideUnitSphere();
    messages->ShowFlyingMessage(std::to_string(n), point, engine::Color(1, 0, 0, 1), 0.66f);
}

void DamageableEmissionChangeEffectController::PlayEffect() {
    if (_orgMaterial == nullptr) return;
    // Running tweens are stopped before the material is reset, or they would go on writing to it
    // beside the new ones.
    engine::Tweens::Kill(static_cast<const engine::Object*>(this));
    // The copy is made once and then overwritten, so a hit during a flash starts from the original
    // colours, not from half-blended ones.
    if (_currentMaterial == nullptr) _currentMaterial = engine::Material::CopyOf(*_orgMaterial);
    else *_currentMaterial = *_orgMaterial;
    PutOnRenderers(_currentMaterial);
    _flashing = true;

    engine::MaterialPtr flash = _currentMaterial;
    const int emissive = EmissionPropertyId();
    // Targeted at this controller: a controller destroyed mid-flash takes its tweens with it.
    engine::Tweens::To<engine::Color>([flash] { return flash->GetColor(); }, [flash](engine::Color c) { flash->SetColor(c); },
                                      hitColor, FlashHalfCycle)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetTarget(this);
    // Both tweens last equally long, so the completion callback on this second one is enough to
    // end the flash.
    engine::Tweens::To<engine::Color>([flash, emissive] { return flash->GetColor(emissive); },
                                      [flash, emissive](engine::Color c) { flash->SetColor(emissive, c); }, hitColor,
                                      FlashHalfCycle)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetTarget(this)
        .OnComplete([this] { EndFlash(); });
}

void DamageableEmissionChangeEffectController::EndFlash() {
    _flashing = false;
    PutOnRenderers(_orgMaterial);
}

void DamageableEmissionChangeEffectController::PutOnRenderers(const engine::MaterialPtr& material) {
    for (const auto& handle : renderers) {
        if (engine::Renderer* r = handle.Get()) r->SetSharedMaterial(material);
    }
}

#include "foundation/DamageableEmissionChangeEffectController.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "foundation/SettingsManager.h"
#include "foundation/utilities/FlyingMessageManager.h"

void DamageableEmissionChangeEffectController::OnCreate() { _damageable = GetComponent<Damageable>(); }

void DamageableEmissionChangeEffectController::OnEnable() {
    if (Damageable* d = _damageable.Get()) {
        _subscription = d->OnReceivedDamage.Subscribe(
            [this](float amount, engine::Vector3 position, engine::Vector3, engine::GameObject*) { OnDamage(amount, position); });
    }
}

void DamageableEmissionChangeEffectController::OnDisable() {
    if (Damageable* d = _damageable.Get()) d->OnReceivedDamage.Unsubscribe(_subscription);
    _subscription = 0;
    _flashTime = -1.0f;
}

void DamageableEmissionChangeEffectController::OnDamage(float amount, engine::Vector3 hitPosition) {
    PlayEffect();
    SettingsManager* settings = SettingsManager::Instance();
    if (settings != nullptr && !settings->showDamagePoints) return;
    double rounded = std::ceil(static_cast<double>(amount));
    if (!(rounded > 0.0)) return;
    auto* messages = Zubaris::Utilities::FlyingMessageManager::Instance();
    if (messages == nullptr) return;
    long long n = rounded > 2e9 ? 2000000000LL : static_cast<long long>(rounded);
    engine::Vector3 point = hitPosition + engine::Vector3::Up() + engine::Random::InsideUnitSphere();
    messages->ShowFlyingMessage(std::to_string(n), point, engine::Color(1, 0, 0, 1), 0.66f);
}

void DamageableEmissionChangeEffectController::PlayEffect() {
    _flashTime = 0.0f;
    OnFlashStarted.Raise(hitColor);
}

void DamageableEmissionChangeEffectController::Update() {
    if (_flashTime < 0.0f) return;
    _flashTime += engine::Time::DeltaTime();
    if (_flashTime >= FlashHalfCycle * 2.0f * FlashLoops) _flashTime = -1.0f;  // back to the starting look
}

float DamageableEmissionChangeEffectController::FlashWeight() const {
    if (_flashTime < 0.0f) return 0.0f;
    float phase = std::fmod(_flashTime, FlashHalfCycle * 2.0f) / FlashHalfCycle;  // 0..2 per loop
    return phase <= 1.0f ? phase : 2.0f - phase;
}

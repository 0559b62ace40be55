/*
 * Switches a shield object on for a limited time and animates its scale. OnSkillUsed grows it and
 * starts a delayed call, which shrinks it and at the end turns the object off. The two tween
 * members hold the pending steps, so a new use or OnDestroy can stop them.
 */
#include "combat/skills/LeoStarwalkerEnergyShield1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

void LeoStarwalkerEnergyShield1::OnPropsReady() {
    // Off until the first use: a shield switched on at creation would make the hero immune from the start.
    if (_shieldChecked) return;
    if (engine::Transform* shield = energyShield.Get()) {
        // Set only once a shield is found, so an earlier call without one is retried, and later
        // weapon changes do not switch off a running shield.
        _shieldChecked = true;
        shield->GetGameObject().SetActive(false);
    }
}

void LeoStarwalkerEnergyShield1::OnDestroy() {
    _shrinkCall.Kill();
    _scale.Kill();
    PlacingSkill::OnDestroy();
}

// The object stays active while it grows and shrinks, so both phases count as up.
bool LeoStarwalkerEnergyShield1::IsShieldUp() const {
    const engine::Transform* shield = energyShield.Get();
    return shield != nullptr && shield->GetGameObject().ActiveSelf();
}

void LeoStarwalkerEnergyShield1::OnSkillUsed() {
    engine::Transform* shield = energyShield.Get();
    if (shield == nullptr || !StateIsUsingSkill() || CurrentTarget() == nullptr) return;
    // A shrink left over from the previous use would otherwise cut the new shield short.
    _shrinkCall.Kill();
    _scale.Kill();
    shield->SetLocalScale(engine::Vector3::Zero());
    shield->GetGameObject().SetActive(true);
    _scale = engine::Tweens::Scale(*shield, 1.0f, ScaleDuration);
    // Counted from the start of the growth: with 4 s the shrink begins at 4 s and the object goes
    // off at about 4.2 s.
    const float up = skillLevel >= 2 ? upgradedActiveDuration : fieldActiveDuration;
    engine::Handle<LeoStarwalkerEnergyShield1> self(this);
    _shrinkCall = engine::Tweens::DelayedCall(up, [self] {
        LeoStarwalkerEnergyShield1* skill = self.Get();
        engine::Transform* bubble = skill != nullptr ? skill->energyShield.Get() : nullptr;
        if (bubble == nullptr) return;
        skill->_scale.Kill();
        skill->_scale = engine::Tweens::Scale(*bubble, 0.0f, ScaleDuration).OnComplete([self] {
            if (LeoStarwalkerEnergyShield1* owner = self.Get())
                if (engine::Transform* done = owner->energyShield.Get()) done->GetGameObject().SetActive(false);
        });
    }).SetTarget(this);
}

void LeoStarwalkerEnergyShield1::SkillEnd() {
    if (IsRunning()) engine::Log::Info("Energy Shield - SkillEnd");
    PlacingSkill::SkillEnd();
}

#include "combat/skills/props/EnergyShield.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/ParticleType.h"
#include "foundation/utilities/ParticleManager.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterStatsController.h"

using namespace Kelvo::StatsController;

namespace {
Stat* ReductionOf(CharacterStatsController& stats) {
    if (Stat* stat = stats.GetStatByType(StatType::DamageReduction)) return stat;
    // A hero defined without the stat gets it at 0, so that the shield can raise it.
    stats.stats.emplace_back(StatType::DamageReduction, 0.0f);
    return stats.GetStatByType(StatType::DamageReduction);
}
} // namespace

void EnergyShield::OnEnable() {
    CharacterStatsController* stats = characterStatsController.Get();
    Stat* reduction = stats != nullptr ? ReductionOf(*stats) : nullptr;
    if (reduction != nullptr && !_blocking) {
        _previousReduction = reduction->BaseValue();
        reduction->SetBaseValue(1.0f);
        _blocking = true;
    }
    if (CharacterDamageable* health = characterDamageable.Get()) {
        health->OnReceivedDamage.UnsubscribeOwner(this);
        health->OnReceivedDamage.Subscribe(*this, [this](float, engine::Vector3, engine::Vector3 direction, engine::GameObject*) {
            OnHit(direction);
        });
    }
}

void EnergyShield::OnDisable() {
    if (_blocking)
        if (CharacterStatsController* stats = characterStatsController.Get())
            if (Stat* reduction = stats->GetStatByType(StatType::DamageReduction)) reduction->SetBaseValue(_previousReduction);
    _blocking = false;
    if (CharacterDamageable* health = characterDamageable.Get()) health->OnReceivedDamage.UnsubscribeOwner(this);
}

void EnergyShield::OnHit(engine::Vector3 direction) {
    engine::Vector3 from = direction.Magnitude() > 1e-5f ? direction.Normalized() : engine::Vector3::Zero();
    engine::Vector3 at = GetTransform().Position() + engine::Vector3::Up() * yOffset - from * radiusEffect;
    ++_sparks;
    if (auto* particles = Zubaris::Utilities::ParticleManager::Instance()) particles->Spawn(ParticleType::EnergyShieldHit, at);
}

/*
 * Spawns a pooled particle effect that follows the unit, and notes its type and end time, so that
 * CurrentEffect answers from the clock alone without asking the spawned object.
 */
#include "combat/EnemyVisualEffectsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/utilities/ParticleManager.h"

void EnemyVisualEffectsController::SetEffect(ParticleType particleType, float duration) {
    if (particleType == ParticleType::None) return;
    // Noted before the spawn, so the effect counts as showing even when no particle object could
    // be had. A later call replaces both values.
    _shownType = static_cast<int>(particleType);
    _shownUntil = engine::Time::TimeSinceStart() + static_cast<double>(duration);
    auto* particles = Zubaris::Utilities::ParticleManager::Instance();
    ParticlePoolObject* effect = particles != nullptr ? particles->Spawn(particleType, GetTransform().Position() + offset) : nullptr;
    if (effect == nullptr) return;
    effect->GetTransform().SetLocalScale(engine::Vector3::One() * scale);
    effect->SetDuration(duration);
    effect->Follow(GetTransform(), offset);
}

ParticleType EnemyVisualEffectsController::CurrentEffect() const {
    return engine::Time::TimeSinceStart() < _shownUntil ? static_cast<ParticleType>(_shownType) : ParticleType::None;
}

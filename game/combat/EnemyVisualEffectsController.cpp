#include "combat/EnemyVisualEffectsController.h"

#include "engine/core/Time.h"

void EnemyVisualEffectsController::SetEffect(ParticleType particleType, float duration) {
    if (particleType == ParticleType::None) return;
    _shownType = static_cast<int>(particleType);
    _shownUntil = engine::Time::TimeSinceStart() + static_cast<double>(duration);
    if (effectSpawner) effectSpawner(*this, particleType, duration, offset, scale);
}

ParticleType EnemyVisualEffectsController::CurrentEffect() const {
    return engine::Time::TimeSinceStart() < _shownUntil ? static_cast<ParticleType>(_shownType) : ParticleType::None;
}

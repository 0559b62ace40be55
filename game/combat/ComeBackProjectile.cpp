/*
 * Moves the star out with a tween and back with a routine, while FixedUpdate does the hitting on
 * both legs. SetProjectileTarget starts the tween, whose completion starts Return, and Return ends
 * by releasing the star. The list of objects already hit is emptied on enabling and again at the
 * turn.
 */
#include "combat/ComeBackProjectile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"

void ComeBackProjectile::OnCreate() {
    // The impact effect plays where the star met something, not where the star has flown on to.
    if (engine::ParticleSystem* effect = impactParticle.Get())
        effect->GetTransform().SetParent(GetTransform().Parent(), true);
}

void ComeBackProjectile::OnEnable() {
    if (impactParticle.Get() != nullptr)
        if (engine::GameObject* model = visual.Get()) model->SetActive(true);
    _damaged.clear();
    _returning = false;
}

void ComeBackProjectile::OnPoolRelease() {
    Projectile::OnPoolRelease();
    // Both legs are stopped here, so neither can go on moving a star that is back in the pool.
    _outTween.Kill();
    StopRoutine(_returnRoutine);
    _returning = false;
}

float ComeBackProjectile::LegDuration() const {
    // A duration of 10 at speed 20 gives 0.5 seconds for each leg. Without speed the result is 0,
    // which Return takes as already finished.
    return projectileData.speed > 0.0f ? static_cast<float>(testDuration) / projectileData.speed : 0.0f;
}

void ComeBackProjectile::SetProjectileTarget(engine::Vector3 targetPos) {
    engine::Transform& transform = GetTransform();
    engine::Vector3 flat = targetPos - transform.Position();
    flat.y = 0.0f;
    // A target at the star's own spot or straight above it gives no flat direction, so the
    // rotation stays as it was.
    if (flat.SqrMagnitude() > 1e-10f) transform.SetRotation(engine::Quaternion::LookRotation(flat));
    _lastUserPosition = transform.Position();
    engine::Handle<ComeBackProjectile> self(this);
    const std::uint32_t flight = FlightId();
    _outTween = engine::Tweens::Move(transform, targetPos, LegDuration()).SetEase(engine::Ease::OutSine).OnComplete([self, flight] {
        ComeBackProjectile* star = self.Get();
        // The star may have been released or fired again since the tween began; the flight number
        // tells this flight from a later one.
        if (star == nullptr || star->FlightId() != flight || star->state != State::Shot) return;
        star->_returnRoutine = star->StartRoutine(star->Return());
    });
}

engine::Routine ComeBackProjectile::Return() {
    _returning = true;
    _damaged.clear();  // the way back may hit the same objects again
    float t = 0.0f;
    const float total = LegDuration();
    const engine::Vector3 start = GetTransform().Position();
    while (true) {
        // Testing total first avoids dividing by zero. At 0.96 the sine below is about 0.998, so
        // the star is practically there.
        if (total <= 0.0f || t / total >= 0.96f) {
            ReleaseSelf();
            co_return;
        }
        t += engine::Time::DeltaTime();
        if (engine::GameObject* user = _user.Get()) _lastUserPosition = user->GetTransform().Position();
        // Eased, so half the time covers about 71 % of the way. Blending from the fixed start to
        // the user's current position lets the star follow a moving user.
        float k = engine::Mathf::Clamp01(std::sin(t / total * engine::Mathf::PI * 0.5f));
        GetTransform().SetPosition(start + (_lastUserPosition + engine::Vector3::Up() - start) * k);
        co_await engine::NextFrame();
    }
}

void ComeBackProjectile::FixedUpdate() {
    if (state != State::Shot) return;
    const engine::Vector3 position = GetTransform().Position();
    int count = engine::Physics::OverlapSphereNonAlloc(position, collideRadius, _hitBuffer.data(), HitBufferSize,
                                                       projectileData.collideLayerMask);
    const engine::Vector3 forward = GetTransform().Forward();
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _hitBuffer[static_cast<size_t>(i)];
        if (collider == nullptr || std::find(_damaged.begin(), _damaged.end(), collider) != _damaged.end()) continue;
        // Noted before the layer test, so an object on another layer is not tested again on this
        // leg.
        _damaged.push_back(collider);
        if (!OnDamageLayers(*collider)) continue;
        if (DealDamage(*collider, forward)) OnHitEnemy(collider);
        if (engine::ParticleSystem* effect = impactParticle.Get()) {
            effect->GetTransform().SetPosition(position);
            effect->Play();
        }
        // A hit can end the flight, and the remaining overlaps must then not be damaged.
        if (state != State::Shot) return;
    }
}

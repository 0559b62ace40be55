/*
 * Sends a missile along a tweened path whose points are drawn at random for each shot.
 * SetProjectileTarget draws the points once and starts either the whole curve or a short straight
 * piece that starts the curve when it completes. Contact in FixedUpdate and the end of the curve
 * both lead to OnCollided, which stops the path, deals the damage and plays the impact. Tween
 * callbacks hold a handle and the flight number, so those of an earlier flight cannot touch a
 * reused missile.
 */
#include "combat/DirectedProjectile.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"

float DirectedProjectile::FlightDuration(float distance) { return engine::Mathf::Clamp(distance / 10.0f, 0.5f, 1.0f); }

void DirectedProjectile::OnEnable() {
    if (engine::GameObject* model = visual.Get()) model->SetActive(true);
}

// The vector is normalized, so offsetRadius changes how flat the arc leans, not how far it goes:
// the point lies distance / 6 from the middle, 2 m for a 12 m flight. The vertical part is at
// least 0.2, which puts it above the middle.
engine::Vector3 DirectedProjectile::ArcCandidate(engine::Vector3 mid, float distance) const {
    float x = engine::Random::Range(-offsetRadius, offsetRadius);
    float y = engine::Random::Range(0.2f, 0.7f);
    float z = engine::Random::Range(-offsetRadius, offsetRadius);
    engine::Vector3 u{x, y, z};
    if (u.Magnitude() < 1e-5f) return mid;
    return mid + u.Normalized() * (distance / 6.0f);
}

std::array<engine::Vector3, 4> DirectedProjectile::PathPoints(engine::Vector3 start, engine::Vector3 target) const {
    const float distance = engine::Vector3::Distance(start, target);
    const engine::Vector3 mid = start + (target - start) * 0.5f;
    engine::Vector3 first = ArcCandidate(mid, distance);
    engine::Vector3 second = ArcCandidate(mid, distance);
    // The candidate nearer the start is taken (the second one on a tie).
    engine::Vector3 arc = engine::Vector3::Distance(first, start) < engine::Vector3::Distance(second, start) ? first : second;
    // The last point is scattered by up to 0.2 around the target, so repeated shots do not end on
    // the same spot.
    return {start, start + (target - start) * 0.1f, arc, target + engine::Random::InsideUnitSphere() * 0.2f};
}

void DirectedProjectile::SetProjectileTarget(engine::Vector3 targetPos) {
    _pathTween.Kill();
    engine::Transform& transform = GetTransform();
    const engine::Vector3 start = transform.Position();
    const float duration = FlightDuration(engine::Vector3::Distance(start, targetPos));
    const std::array<engine::Vector3, 4> points = PathPoints(start, targetPos);
    engine::Handle<DirectedProjectile> self(this);
    const std::uint32_t flight = FlightId();
    auto arrive = [self, flight] {
        DirectedProjectile* missile = self.Get();
        if (missile != nullptr && missile->FlightId() == flight) missile->OnCollided();
    };
    // After a straight start this runs later, from a tween's completion, so it checks again that
    // the missile is still in the same flight. The path leaves out points[0] because the missile
    // is already there or past it.
    auto curve = [self, flight, points, arrive](float seconds) {
        DirectedProjectile* missile = self.Get();
        if (missile == nullptr || missile->FlightId() != flight || missile->state != State::Shot) return;
        missile->_pathTween = engine::Tweens::Path(missile->GetTransform(), {points[1], points[2], points[3]}, seconds,
                                                   engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
                                  .SetEase(engine::Ease::Linear)
                                  .SetLookAt(0.05f)
                                  .OnComplete(arrive);
    };
    if (!doStartWithStraightLine) {
        curve(duration);
        return;
    }
    // A tenth of the way takes a fifth of the time. For 8 m the flight lasts 0.8 s: 0.16 s for the
    // first 0.8 m, then 0.64 s for the curve.
    _pathTween = engine::Tweens::Path(transform, {points[1]}, duration * 0.2f, engine::PathType::Linear,
                                      engine::PathMode::Full3D, 2)
                     .SetEase(engine::Ease::Linear)
                     .SetLookAt(0.05f)
                     .OnComplete([curve, duration] { curve(duration * 0.8f); });
}

void DirectedProjectile::FixedUpdate() {
    if (state != State::Shot) return;
    int count = engine::Physics::OverlapSphereNonAlloc(GetTransform().Position(), collideRadius, _hitBuffer.data(),
                                                       HitBufferSize, projectileData.collideLayerMask);
    // collideRadius decides only when the missile explodes; what gets hurt is decided by
    // impactRadius in OnCollided.
    if (count > 0) OnCollided();
}

void DirectedProjectile::OnCollided() {
    if (state != State::Shot) return;
    _pathTween.Kill();
    DamageInSphere(GetTransform().Position(), impactRadius, _hitBuffer.data(), HitBufferSize, false);
    if (state != State::Shot) return;  // a death handler ended the flight
    StandardImpact(visual.Get());
}

// Without this the path would go on moving a missile that has already been given back.
void DirectedProjectile::ReleaseSelf() {
    _pathTween.Kill();
    Projectile::ReleaseSelf();
}

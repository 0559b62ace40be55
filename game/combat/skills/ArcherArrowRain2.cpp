/*
 * Runs the rain as two independent parts: each arrow is animated by its own chain of tweens, while
 * one delayed overlap query deals the damage. The target position, area and damage are read once
 * at the use and carried into the callbacks, so a target that moves afterwards does not drag the
 * rain along. The arrow objects are reused at every use, which is why their old tweens are killed
 * first.
 */
#include "combat/skills/ArcherArrowRain2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "foundation/IDamagable.h"

void ArcherArrowRain2::OnCreate() {
    ProjectileSkill::OnCreate();
    // The arrows fly in world space, not with the hero.
    if (!arrows.empty())
        if (engine::Transform* arrow = arrows.front().Get(); arrow != nullptr && arrow->Parent() != nullptr) {
            // Only the first arrow's parent is detached and remembered, so the arrows are expected
            // to share that one parent.
            _arrowsRoot.Reset(&arrow->Parent()->GetGameObject());
            arrow->Parent()->SetParent(nullptr, true);
        }
}

void ArcherArrowRain2::OnDestroy() {
    // Detached from the hero, the arrows would outlive it.
    if (engine::GameObject* root = _arrowsRoot.Get()) engine::GameObject::Destroy(root);
}

engine::Vector3 ArcherArrowRain2::RimBiasedOffset(engine::Vector2 v, float t, float areaRadius) {
    // A point at or near the centre has no usable direction, so it is pushed along +x instead of
    // being divided by a length close to zero.
    engine::Vector2 n = v.Magnitude() > 1e-6f ? v.Normalized() : engine::Vector2(1.0f, 0.0f);
    t = engine::Mathf::Clamp01(t);
    // Moves v the fraction t of the way to the rim, then scales it to the area. With v = (0.5, 0),
    // t = 0.5 and radius 3, the point is (0.5 + 0.5 x 0.5) x 3 = 2.25 from the centre.
    engine::Vector2 point = (v + (n - v) * t) * areaRadius;
    return {point.x, 0.0f, point.y};
}

void ArcherArrowRain2::OnSkillUse() {
    engine::Vector3 center;
    if (!TargetPosition(center)) return;
    const engine::Vector3 start = SpawnPosition();
    const float area = AreaRadius();
    engine::ParticleSystem* marker = arrowAreaParticle.Get();
    for (const auto& handle : arrows) {
        engine::Transform* arrow = handle.Get();
        if (arrow == nullptr) continue;
        if (marker != nullptr) {
            marker->GetTransform().SetPosition(center);
            marker->GetTransform().SetLocalScale(engine::Vector3::One() * area);
            marker->Play();
        }
        // Also cancels the delayed hide of the previous use, which is tagged with the arrow;
        // otherwise it could switch the arrow off in mid-flight.
        engine::Tweens::Kill(arrow);
        arrow->GetGameObject().SetActive(true);
        arrow->SetPosition(start);
        arrow->SetEulerAngles({-90.0f, 0.0f, 0.0f});
        const float fall = height;
        engine::Tweens::Move(*arrow, start + engine::Vector3::Up() * fall, engine::Random::Range(0.5f, 0.6f))
            .SetEase(engine::Ease::Linear)
            .OnComplete([arrow, center, area, fall] {
                // Each arrow picks its landing point only at the top of its climb, then is moved
                // out of sight to stand straight above it. A climb of 0.5 to 0.6 s and a fall of
                // 0.3 to 0.7 s land it 0.8 to 1.3 s after the shot, around the moment of damage.
                engine::Vector3 ground = center + RimBiasedOffset(engine::Random::InsideUnitCircle(),
                                                                  engine::Random::Range(0.5f, 1.0f), area);
                arrow->SetPosition(ground + engine::Vector3::Up() * fall);
                arrow->SetEulerAngles({90.0f, 0.0f, 0.0f});
                engine::Tweens::Move(*arrow, ground, engine::Random::Range(0.3f, 0.7f))
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([arrow] {
                        engine::Tweens::DelayedCall(0.2f, [arrow] { arrow->GetGameObject().SetActive(false); })
                            .SetTarget(arrow);
                    });
            });
    }
    // The delayed calls can outlive the skill, so they hold a handle and do nothing once it is
    // gone.
    engine::Handle<ArcherArrowRain2> self(this);
    engine::Tweens::DelayedCall(0.7f, [self] {
        if (ArcherArrowRain2* skill = self.Get())
            if (engine::ParticleSystem* areaParticle = skill->arrowAreaParticle.Get()) areaParticle->Stop(true);
    });
    const float damage = CurrentValue();
    engine::Tweens::DelayedCall(0.9f, [self, center, area, damage] {
        ArcherArrowRain2* skill = self.Get();
        if (skill == nullptr) return;
        // The query writes into the fixed buffer, so one rain reaches at most HitBufferSize
        // colliders.
        int count = engine::Physics::OverlapSphereNonAlloc(center, area, skill->_hitBuffer.data(), HitBufferSize,
                                                           skill->targetLayers);
        for (int i = 0; i < count; ++i) {
            engine::Collider* collider = skill->_hitBuffer[static_cast<size_t>(i)];
            if (collider == nullptr) continue;
            if (auto* health = collider->GetComponent<IDamagable>())
                health->ReceiveDamage(damage, &skill->GetGameObject(), skill->GetTransform().Forward(),
                                      collider->GetTransform().Position());
        }
    });
}

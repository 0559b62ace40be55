#include "combat/skills/props/MiniDroidBehaviour.h"

#include "combat/skills/props/SkillAreaHits.h"
#include "combat/skills/props/TargetChecker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "heroes/Character.h"
#include "heroes/CharacterInteractable.h"

void MiniDroidBehaviour::OnCreate() {
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) {
        _agent.Reset(agent);
        agent->SetEnabled(false);
    }
}

void MiniDroidBehaviour::ThrowMiniDroid(Character* hero, engine::Vector3 position, engine::Vector3 rotation,
                                        CharacterInteractable* target) {
    // A relaunch of a droid still out drops its pending arming and return.
    _arm.Kill();
    _return.Kill();
    _character.Reset(hero);
    _currentInteractable.Reset(target);
    _closestTarget.Reset();
    engine::Transform& self = GetTransform();
    self.SetParent(nullptr, true);
    self.SetPositionAndRotation(position, engine::Quaternion::Euler(rotation));
    if (engine::NavMeshAgent* agent = _agent.Get()) {
        agent->SetEnabled(true);
        engine::NavMeshHit ground;
        agent->Warp(engine::NavMesh::SamplePosition(position, 3.0f, ground) ? ground.position : position);
    }
    _timeRemaining = blowUpDuration;
    // Thrown unarmed: a touch before the arming delay does not set it off.
    _doCheckForBlowUp = false;
    _isCheckForTarget = false;
    _blownUp = false;
    _out = true;
    if (engine::GameObject* look = miniDroidVisual.Get()) look->SetActive(true);
    engine::Handle<MiniDroidBehaviour> selfHandle(this);
    _arm = engine::Tweens::DelayedCall(ArmDelay, [selfHandle] {
               if (MiniDroidBehaviour* droid = selfHandle.Get(); droid != nullptr && !droid->_blownUp) {
                   droid->_doCheckForBlowUp = true;
                   droid->_isCheckForTarget = true;
               }
           }).SetTarget(this);
}

void MiniDroidBehaviour::Update() {
    if (!_out || _blownUp) return;
    if (_timeRemaining > 0.0f) {
        _timeRemaining -= engine::Time::DeltaTime();
        if (_timeRemaining <= 0.0f) {
            BlowUp();
            return;
        }
    }
    if (!_doCheckForBlowUp) return;
    TargetChecker* sensor = targetChecker.Get();
    const std::uint32_t layers = sensor != nullptr ? sensor->targetLayer : 0u;
    if (engine::Physics::CheckSphere(GetTransform().Position(), collideRadius, layers)) {
        BlowUp();
        return;
    }
    if (sensor == nullptr || !sensor->HasAnyTarget()) Wander();
    else GoForClosest();
}

void MiniDroidBehaviour::Wander() {
    engine::NavMeshAgent* agent = _agent.Get();
    if (!_isCheckForTarget || agent == nullptr || !agent->IsEnabled() || agent->RemainingDistance() > 0.1f) return;
    engine::Vector3 center;
    if (CharacterInteractable* target = _currentInteractable.Get(); target != nullptr && target->GetGameObject().ActiveInHierarchy())
        center = target->GetTransform().Position();
    else if (Character* hero = _character.Get())
        center = hero->GetTransform().Position();
    else
        center = GetTransform().Position();
    engine::NavMeshHit hit;
    // No mesh point near the search point: the droid stays where it is this frame.
    if (engine::NavMesh::SamplePosition(center + engine::Random::InsideUnitSphere() * 5.0f, 5.0f, hit))
        agent->SetDestination(hit.position);
}

void MiniDroidBehaviour::GoForClosest() {
    engine::NavMeshAgent* agent = _agent.Get();
    if (!_isCheckForTarget || agent == nullptr || !agent->IsEnabled()) return;
    engine::Collider* target = _closestTarget.Get();
    if (target == nullptr || !target->GetGameObject().ActiveInHierarchy()) {
        TargetChecker* sensor = targetChecker.Get();
        target = sensor != nullptr ? sensor->GetClosestTarget() : nullptr;
        _closestTarget.Reset(target);
    }
    if (target != nullptr) agent->SetDestination(target->GetTransform().Position());
}

void MiniDroidBehaviour::BlowUp() {
    // Once per throw: contact near the end of the fuse must not blow it up a second time.
    if (_blownUp) return;
    _blownUp = true;
    ++_blowUps;
    _timeRemaining = 0.0f;
    _doCheckForBlowUp = false;
    _isCheckForTarget = false;
    _arm.Kill();
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
    TargetChecker* sensor = targetChecker.Get();
    Character* hero = _character.Get();
    SkillAreaHits::Damage(GetTransform().Position(), blowUpColliderRadius, sensor != nullptr ? sensor->targetLayer : 0u,
                          _hitObjects.data(), HitSlots, _damage, hero != nullptr ? &hero->GetGameObject() : nullptr,
                          GetTransform().Forward());
    float wait = 0.0f;
    if (engine::ParticleSystem* impact = impactParticle.Get()) {
        impact->GetGameObject().SetActive(true);
        impact->Play(true);
        wait = impact->Duration();
    }
    if (engine::GameObject* look = miniDroidVisual.Get()) look->SetActive(false);
    engine::Handle<MiniDroidBehaviour> selfHandle(this);
    _return = engine::Tweens::DelayedCall(wait, [selfHandle] {
                  if (MiniDroidBehaviour* droid = selfHandle.Get()) {
                      droid->ResetMiniDroid();
                      droid->onAttackFinish.Raise();
                  }
              }).SetTarget(this);
}

void MiniDroidBehaviour::ResetMiniDroid() {
    _out = false;
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
    engine::Transform& self = GetTransform();
    Character* hero = _character.Get();
    self.SetParent(hero != nullptr ? &hero->GetTransform() : nullptr, false);
    self.SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
}

void MiniDroidBehaviour::OnDisable() {
    _closestTarget.Reset();
    _isCheckForTarget = false;
}

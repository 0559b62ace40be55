#pragma once
// A mini droid the robot hero throws: it lands unarmed, arms after half a second, then walks to the closest
// enemy its sensor sees (or wanders around the hero's target) and blows up on contact or when its fuse runs
// out. A blast happens once per throw; after the impact it climbs back into its pack and raises
// onAttackFinish.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class GameObject;
class NavMeshAgent;
class ParticleSystem;
}
class Character;
class CharacterInteractable;
class TargetChecker;

class MiniDroidBehaviour : public engine::Component {
public:
    static constexpr int HitSlots = 10;
    /// [Units: s] unarmed after landing.
    static constexpr float ArmDelay = 0.5f;

    engine::Handle<TargetChecker> targetChecker;
    engine::Handle<engine::GameObject> miniDroidVisual;
    float collideRadius = 0.5f;          ///< [Units: m] contact reach
    float blowUpColliderRadius = 2.0f;   ///< [Units: m] blast reach
    engine::Handle<engine::ParticleSystem> impactParticle;
    float blowUpDuration = 8.0f;         ///< [Units: s] the fuse
    /// Raised when the droid is back in its pack.
    engine::Event<> onAttackFinish;

    void SetStats(float damage) { _damage = damage; }
    void ThrowMiniDroid(Character* hero, engine::Vector3 position, engine::Vector3 rotation, CharacterInteractable* target);
    /// Back under the hero at its origin.
    void ResetMiniDroid();

    bool IsArmed() const { return _doCheckForBlowUp; }
    bool IsOut() const { return _out; }
    int BlowUps() const { return _blowUps; }
    float TimeRemaining() const { return _timeRemaining; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

private:
    void BlowUp();
    void Wander();
    void GoForClosest();

    float _damage = 0.0f;
    engine::Handle<engine::NavMeshAgent> _agent;
    std::array<engine::Collider*, HitSlots> _hitObjects{};
    float _timeRemaining = 0.0f;
    engine::Handle<CharacterInteractable> _currentInteractable;
    engine::Handle<Character> _character;
    bool _doCheckForBlowUp = false;
    bool _isCheckForTarget = false;
    bool _out = false;
    bool _blownUp = false;
    int _blowUps = 0;
    engine::Handle<engine::Collider> _closestTarget;
    engine::Tween _arm;
    engine::Tween _return;
};

#pragma once
// The bubble hero's toxic bomb: it flies at 15 m/s to the target and bursts into a gas cloud that damages
// everything in its radius once per interval for its duration; a poison particle follows each unit it hurts.
// Firing again stops a cloud that is still ticking.
#include <array>
#include <cstdint>

#include "combat/skills/props/ParticleFollowers.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}
class Character;

class ToxicGasCloud : public engine::Component {
public:
    static constexpr int HitSlots = 10;
    static constexpr float FlightSpeed = 15.0f;  ///< [Units: m/s]
    enum class State { Idle = 0, Throwing = 1, Cracked = 2 };

    engine::Handle<engine::GameObject> bulletVisual;
    engine::Handle<engine::GameObject> poisonVisual;
    float radius = 2.5f;          ///< [Units: m]
    float duration = 4.0f;        ///< [Units: s]
    float damageInterval = 1.0f;  ///< [Units: s]
    std::uint32_t damageLayers = 0;
    engine::Handle<Character> character;
    engine::Handle<engine::Transform> particleEffectsParent;
    float particleOffSetY = 2.0f;  ///< [Units: m]

    void Fire(engine::Vector3 target, engine::Transform* spawnTransform, float damage, float damageArea);

    State CurrentState() const { return _state; }
    float Damage() const { return _damage; }
    int Ticks() const { return _ticks; }
    const ParticleFollowers& Followers() const { return _followers; }

protected:
    void OnCreate() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    engine::Routine CloudRoutine();
    void Tick();
    void EndCloud();

    ParticleFollowers _followers;
    float _damage = 0.0f;
    State _state = State::Idle;
    float _startRadius = 0.0f;
    int _ticks = 0;
    engine::RoutineHandle _cloud;
    engine::Tween _flight;
    std::array<engine::Collider*, HitSlots> _hitObjects{};
};

#pragma once
// The bee hero's honey pot: shown in her hand, thrown in a jump at the target, then burst into a sticky pool
// that stings and holds every enemy in it once per interval for its duration (the hold lasts until the pool
// dries). Showing the pot again stops a pool that is still ticking.
#include <array>
#include <cstdint>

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

class HoneyPot : public engine::Component {
public:
    static constexpr int HitSlots = 10;
    enum class State { Idle = 0, Throwing = 1, Cracked = 2 };

    engine::Handle<engine::GameObject> potVisual;
    engine::Handle<engine::GameObject> potCrackVisuals;
    float potCrackEffectRadius = 2.5f;  ///< [Units: m]
    float duration = 3.0f;              ///< [Units: s]
    float damageInterval = 1.0f;        ///< [Units: s]
    std::uint32_t damageLayers = 0;
    /// The owning hero: the inflictor of the pool's stings.
    engine::Handle<Character> character;

    void ShowPot(engine::Transform* spawnTransform, float damage);
    void Launch(engine::Vector3 target, float distance);
    void SetUpgradeAreaIncrease(float ratio);
    void ExitCombat();

    /// [Units: s] the flight time of a throw over `distance`.
    static float FlightTime(float distance);
    State CurrentState() const { return _state; }
    float Damage() const { return _damage; }
    int Ticks() const { return _ticks; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Routine BurstRoutine();
    void Tick(float elapsed);

    float _damage = 0.0f;
    State _state = State::Idle;
    float _startPotRadius = 0.0f;
    int _ticks = 0;
    engine::RoutineHandle _burst;
    engine::Tween _flight;
    std::array<engine::Collider*, HitSlots> _hitObjects{};
};

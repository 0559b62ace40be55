#pragma once
// A healing field on the ground: while its object is on it heals every hero in its radius by its value once
// per interval (counted in physics steps), and a free particle follows each healed hero until it leaves.
#include <array>
#include <cstdint>

#include "combat/skills/props/ParticleFollowers.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider;
class ParticleSystem;
class Transform;
}

class HealthField : public engine::Component {
public:
    static constexpr int HitSlots = 10;

    std::uint32_t effectLayers = 0;
    float radius = 3.0f;  ///< [Units: m]
    /// Each child holds one particle effect that can follow a healed hero.
    engine::Handle<engine::Transform> particleEffectsParent;
    float particleOffSetY = 2.2f;  ///< [Units: m]

    void SetHealthFieldActive(bool active, float value, float interval);
    bool IsActive() const;
    float Value() const { return _value; }
    float Interval() const { return _interval; }
    int Ticks() const { return _ticks; }
    const ParticleFollowers& Followers() const { return _followers; }

protected:
    void OnCreate() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

private:
    void Tick();

    ParticleFollowers _followers;
    engine::Handle<engine::ParticleSystem> _field;
    float _value = 0.0f;
    float _interval = 1.0f;
    float _timePass = 0.0f;
    int _ticks = 0;
    std::array<engine::Collider*, HitSlots> _hitObjects{};
};

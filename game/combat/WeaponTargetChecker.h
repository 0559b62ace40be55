#pragma once
// A weapon's sensor: on its interval it looks for anything the weapon can damage in a box in front of the hero.
// Between checks the last result stands; a switched-out (disabled) sensor sees nothing.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "foundation/Ticker.h"

namespace engine {
class Collider;
}
class Weapon;

class WeaponTargetChecker : public engine::Component {
public:
    static constexpr int BufferSize = 10;

    /// The box in the hero's local space (a ranged weapon sets it when created).
    engine::Bounds checkBoxBounds{engine::Vector3(0.0f, 1.0f, 1.5f), engine::Vector3(1.0f, 2.0f, 3.0f)};
    Ticker checkTicker{0.1f};

    bool HasAnyTarget() const { return _hitCount > 0; }
    bool HasTarget(const engine::Collider* targetCollider) const;
    int HitCount() const { return _hitCount; }
    /// [Units: m] the far face of the box in front of the hero.
    float AttackRange() const { return _attackRange; }
    void SetAttackRange(float range) { _attackRange = range; }
    /// Looks now (the interval's check).
    void Check();

protected:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDisable() override { _hitCount = 0; }

private:
    void TakeAttackRangeFromBox() { _attackRange = checkBoxBounds.center.z + checkBoxBounds.extents.z; }

    engine::Handle<Weapon> _weapon;
    int _hitCount = 0;
    std::array<engine::Collider*, BufferSize> _hitColliders{};
    float _attackRange = 0.0f;
};

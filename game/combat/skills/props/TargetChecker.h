#pragma once
// The mini droid's sensor: every check interval an oriented box in front of the droid (its centre and half
// sizes in the droid's own space, turned with it, not scaled) looks for targets on its layer.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "foundation/Ticker.h"

namespace engine {
class Collider;
}

class TargetChecker : public engine::Component {
public:
    static constexpr int HitSlots = 10;

    std::uint32_t targetLayer = 0;
    Ticker checkTicker{0.2f};
    engine::Bounds checkBoxBounds{{0.0f, 0.5f, 3.0f}, {4.0f, 2.0f, 6.0f}};

    bool HasAnyTarget() const { return _hitCount > 0; }
    bool HasTarget(const engine::Collider* collider) const;
    /// The found colliders, held weakly (one destroyed since the check reads as null).
    const std::array<engine::Handle<engine::Collider>, HitSlots>& GetTargets() const { return _found; }
    int TargetCount() const { return _hitCount; }
    /// The found collider nearest to the droid, or null.
    engine::Collider* GetClosestTarget() const;
    /// Runs the box check now.
    void Check();

protected:
    void Update() override;
    void OnDisable() override { _hitCount = 0; }

private:
    int _hitCount = 0;
    std::array<engine::Collider*, HitSlots> _hitColliders{};
    std::array<engine::Handle<engine::Collider>, HitSlots> _found{};
};

#pragma once
// A hit box on a melee weapon's model. While its weapon's hit window is open it checks each physics step for
// damageable colliders and hits each at most once per window.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"

namespace engine {
class Collider;
}
class MeleeWeapon;

class MeleeWeaponHitTrigger : public engine::Component {
public:
    static constexpr int BufferSize = 10;

    /// The box in this object's local space.
    engine::Bounds hitBounds{engine::Vector3::Zero(), engine::Vector3(1.0f, 1.0f, 1.0f)};
    /// The weapon this box serves when it is not one of its children (a second blade).
    engine::Handle<MeleeWeapon> secondaryWeaponConnected;

    MeleeWeapon* ConnectedWeapon() const { return _weapon.Get(); }
    bool IsWindowOpen() const { return _windowOpen; }

protected:
    void OnStart() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    bool AlreadyHit(const engine::Collider& collider) const;

    engine::Handle<MeleeWeapon> _weapon;
    std::vector<engine::Handle<engine::Collider>> _hitThisWindow;
    std::array<engine::Collider*, BufferSize> _buffer{};
    int _count = 0;
    bool _windowOpen = false;
};

#pragma once
// A random spread: buckshot whose pellets start jittered around their places, with the impact effect restarted
// on each object hit and no knock-back.
#include "combat/MultipleProjectile.h"

class RandomMultipleProjectile : public MultipleProjectile {
public:
    /// [Units: m] how far a pellet may start from its place.
    float buckRandomness = 0.1f;

protected:
    void OnCreate() override;
    void PlacePellet(size_t index, engine::Transform& pellet) override;
    void HitCollider(engine::Collider& collider) override;

private:
    std::vector<engine::Vector3> _startPositions;
};

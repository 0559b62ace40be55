#pragma once
// Buckshot: pellets (the projectile's children) fly straight along their own facings from the rotation the
// projectile was spawned with; each pellet that meets something damages what it met and is spent. The shot is
// released when every pellet is spent or at its travel distance. An upgrade may give it a knock-back.
#include <vector>

#include "combat/Projectile.h"

class MultipleProjectile : public Projectile {
public:
    static constexpr int HitBufferSize = 5;

    /// The pellets (found among the children when created when the template leaves it empty).
    std::vector<engine::Handle<engine::GameObject>> bucks;

    void OnPoolRelease() override;
    /// Pushes enemies hit by `knockBack` metres over `duration` seconds; stays until set again.
    void SetKnockBack(float knockBack, float duration) {
        _knockBackDistance = knockBack;
        _knockBackDuration = duration;
    }
    float KnockBackDistance() const { return _knockBackDistance; }
    int ActivePelletCount() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void FixedUpdate() override;
    /// Places a pellet at the start of a flight.
    virtual void PlacePellet(size_t index, engine::Transform& pellet);
    /// One collider a pellet met, on the damage layers: the standard damage, then the knock-back.
    virtual void HitCollider(engine::Collider& collider);
    /// Releases when every pellet is spent; true when it did.
    bool ReleaseWhenSpent();

    std::vector<engine::Collider*> _hitBuffer;
    float _travelledDistance = 0.0f;

private:
    float _knockBackDistance = 0.0f;
    float _knockBackDuration = 0.0f;
};

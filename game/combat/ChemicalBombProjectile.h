#pragma once
// The chemical bomb: lobbed like a bomb, but it explodes with its damage radius at contact and also when it
// lands on empty ground. Widening it scales the bomb with its damage radius.
#include "combat/CurvedProjectile.h"

class ChemicalBombProjectile : public CurvedProjectile {
public:
    void OverrideProjectileRadius(float newCollideRadius) override;
    void OnCollided() override;

protected:
    bool HitCheck() override;
};

#pragma once
// The energy shield around a hero: while its object is on, the hero's DamageReduction is full (every hit does
// 0 damage) and each hit shows a spark on the shield's surface, on the side the hit came from. Switching it
// off gives the hero back the reduction it had before, not a flat 0.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CharacterDamageable;
class CharacterStatsController;

class EnergyShield : public engine::Component {
public:
    engine::Handle<CharacterStatsController> characterStatsController;
    float radiusEffect = 1.1f;  ///< [Units: m] the shield's radius, where sparks appear
    float yOffset = 1.0f;       ///< [Units: m] the shield's centre above its object
    engine::Handle<CharacterDamageable> characterDamageable;

    bool IsBlocking() const { return _blocking; }
    int Sparks() const { return _sparks; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHit(engine::Vector3 direction);

    bool _blocking = false;
    float _previousReduction = 0.0f;
    int _sparks = 0;
};

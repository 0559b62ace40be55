#pragma once
// Auto-targeting: while checking (after the finger goes up outside a town) the party fights and gathers on its
// own. On its interval it looks around the party mid point, sorts what it finds into enemies and resource
// nodes, and gives every hero the enemy closest to that hero within the hero's reach, or else the closest
// resource node.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/Ticker.h"
#include "heroes/CharacterInteractableData.h"

namespace engine {
class Collider;
class ParticleSystem;
}
class Character;
class CharacterInteractable;
class CharactersManager;

class CharactersInteractionManager : public engine::Component {
public:
    static constexpr int BufferSize = 20;

    engine::Handle<CharactersManager> charactersManager;
    /// [Units: m] search radius around the mid point, and the enemy reach of ranged heroes.
    float rangedCheckRadius = 10.0f;
    /// [Units: m] the enemy reach of melee heroes and the resource reach of all heroes.
    float meleeCheckRadius = 5.0f;
    /// The two kinds of target (their layers; an unset enemy or resource mask takes the layer table's
    /// "Enemy" or "ResourceNode" layer on the first frame).
    CharacterInteractableData enemyData;
    CharacterInteractableData resourceData;
    /// Extended on the first frame with both kinds' layers.
    std::uint32_t allInteractablesLayerMask = 0;
    Ticker checkTicker{0.25f};
    /// A ground circle showing the melee reach around the mid point (optional).
    engine::Handle<engine::ParticleSystem> interactionAreaCircle;

    bool IsChecking() const { return _isChecking; }
    /// Starts checking and runs one check at once.
    virtual void StartChecking();
    /// Stops; every party hero forgets its target, and with `moveToMid` the party gathers on its ring.
    virtual void StopChecking(bool moveToMid);
    /// Some party hero has an enemy target.
    bool HasAnyEnemyTarget() const;
    /// The target the last check's candidates give this hero, or none.
    virtual CharacterInteractable* GetInteractable(Character& character);

protected:
    void OnStart() override;
    void Update() override;
    /// One check: the overlap and the offer to every party hero.
    virtual void RunCheck();

private:
    void PrepareMasks();
    engine::Vector3 MidPoint() const;
    /// The candidate of `list` within `reach` of the mid point closest to the hero (later ties win).
    CharacterInteractable* Closest(const CharacterInteractableData& list, Character& character, float reach) const;

    std::array<engine::Collider*, BufferSize> _colliders{};
    bool _isChecking = false;
    bool _masksReady = false;
};

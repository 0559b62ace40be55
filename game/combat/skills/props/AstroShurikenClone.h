#pragma once
// A shadow clone of the star hero: a hero unit of its own (body, gun, navigation) that fights beside the hero
// that made it. It takes the nearest enemy auto-targeting offers it while the hero is near, otherwise follows
// the hero; when its time is up it plays its vanish and goes dark until the next use. A clone never carries
// skills of its own (so clones never make clones) and takes no damage: it is an illusion enemies ignore.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class ParticleSystem;
}
class Character;
class CharacterAnimatorController;
class RangeWeapon;

class AstroShurikenClone : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> lostParticleSystem;
    engine::Handle<CharacterAnimatorController> characterAnimatorController;
    engine::Handle<engine::GameObject> cloneNinjaVisual;
    engine::Handle<engine::GameObject> cloneNinjaWeaponVisual;
    float minDistanceToNinjaThreshold = 3.0f;  ///< [Units: m]
    float maxDistanceToNinjaThreshold = 7.0f;  ///< [Units: m]
    engine::Handle<RangeWeapon> weapon;

    /// Initialises the clone's unit; skill components a template may carry are switched off and logged.
    void Initialize();
    void ActivateCloneNinja(Character* rootNinja, float calculatedDamage);
    void SetCharacterComponentsStatus(Character& character, bool flag);
    void GetLost();
    void GetLostImmediately();

    Character* RootNinja() const { return _rootNinja.Get(); }
    Character* Self() const { return _character.Get(); }
    bool IsVanishing() const { return _vanishing; }
    static int VanishHash();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnSkillUsed();
    void Vanished();

    engine::Handle<Character> _character;
    engine::Handle<engine::NavMeshAgent> _agent;
    engine::Handle<Character> _rootNinja;
    bool _vanishing = false;
};

#pragma once
// A hero lying on the ground in the world, recruited by paying the spot's cost: the camera shows the spot, the
// hero stands up, gains its hero cards, is presented when it is new and joins the first free party slot. A
// spot recruits once; a spot that starts up already paid only clears its looks.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "foundation/CameraFollow.h"
#include "foundation/IAreaLoadable.h"
#include "heroes/ECharacterType.h"
#include "world/UnlockableProp.h"

class CharacterData;
class NewHeroMenu;

class CharacterRecruitmentSpot : public UnlockableProp, public IAreaLoadable {
public:
    ECharacterType characterType = ECharacterType::None;
    int gainCharacterCurrency = 5;  ///< hero cards the hero gains [Limit: >= 0]
    engine::Color flyingNumberColor{0.45f, 1.0f, 0.45f, 1.0f};
    bool isUnlocked = false;
    engine::Handle<engine::Transform> characterSpawnRoot;
    Zubaris::Utilities::PanToObjectData panData;
    /// The camp around the lying hero, shown while the hero waits there.
    engine::Handle<engine::GameObject> propsRoot;
    /// The lying hero's stand-in model while the spot's area is loaded.
    engine::Handle<engine::GameObject> spawnedCharacter;
    engine::Handle<NewHeroMenu> newHeroMenu;

    const std::string& PropName() const override;
    const std::string& PropIcon() const override;
    void LoadableInitialize() override;
    void OnAreaLoaded() override;
    void OnAreaUnloaded() override;

    /// Bound to the cost's OnInitialized.
    void Initialize(bool unlocked);
    /// Bound to the cost's OnReceivedAllResources: recruits the hero (once).
    void Unlock();

    CharacterData* Data() const;

private:
    void SpawnModel();
    void RemoveModel();
    static engine::Routine UnlockSequence(engine::Handle<CharacterRecruitmentSpot> self);

    mutable std::string _name;
    mutable std::string _icon;
};

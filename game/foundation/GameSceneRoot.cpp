/*
 * Creates the foundation's objects in code and returns handles to them. The save manager comes
 * first, then the data set with its slot objects, then the owners placed on those slots together
 * with their adapters, and last the game root, which is wired to the save and data managers. Slots
 * are found by adapter id, so the slot table must be filled before an owner is added.
 */
#include "GameSceneRoot.h"

#include "AnalyticsManager.h"
#include "GameManager.h"
#include "MenuManager.h"
#include "OnlineTimeManager.h"
#include "PersistentDataBehaviourRoot.h"
#include "PersistentDataManager.h"
#include "PlayerLevelManager.h"
#include "SaveManager.h"
#include "SettingsManager.h"
#include "foundation/CollectableManager.h"
#include "foundation/GameReport.h"
#include "foundation/PlayerLevelContent.h"
#include "foundation/ResourceCatalogueLoader.h"
#include "foundation/ResourceManager.h"
#include "PersistentDataBehaviourAbstract.h"
#include "foundation/save/MenuManagerPDB.h"
#include "foundation/save/ResourceManagerPDB.h"

// Looks the id up without inserting, so an unknown id leaves the table as it was. A slot object
// that has since been destroyed also comes back as null through its handle.
engine::GameObject* GameSceneRoot::Objects::Slot(std::int32_t id) const {
    auto it = slots.find(id);
    return it != slots.end() ? it->second.Get() : nullptr;
}

GameSceneRoot::Objects GameSceneRoot::Build() { return Build(GameConfig::Load()); }

void GameSceneRoot::MarkNotBuilt(engine::Component* owner, const std::string& reason) {
    if (owner == nullptr) return;
    // The adapters are found on the owner's own object, so this works only once the adapter has
    // been added beside the owner, as AddSaved does.
    std::vector<PersistentDataBehaviourAbstract*> adapters;
    owner->GetGameObject().GetComponents<PersistentDataBehaviourAbstract>(adapters);
    for (PersistentDataBehaviourAbstract* adapter : adapters) adapter->MarkOwnerNotBuilt(reason);
}

GameSceneRoot::Objects GameSceneRoot::Build(const GameConfig& config) {
    Objects objects;
    engine::GameObject& saveObject = engine::GameObject::Create("SaveManager");
    SaveManager& save = saveObject.AddComponent<SaveManager>();
    save.SetPassPhrase(config.savePassPhrase);
    save.preventSaving = config.preventSaving;
    save.saveOnFocusLose = config.saveOnFocusLose;
    objects.save.Reset(&save);

    engine::GameObject::Create("OnlineTimeManager").AddComponent<OnlineTimeManager>();
    auto& level = engine::GameObject::Create("PlayerLevelManager").AddComponent<PlayerLevelManager>();
    PlayerLevelContent levelContent;
    PlayerLevelContent::Load(levelContent);
    level.ApplyContent(levelContent);
    objects.level.Reset(&level);
    engine::Handle<PlayerLevelManager> levelHandle(&level);
    // The section outlives this function and may outlive the component, so it captures a handle
    // instead of a reference. Once the component is gone the section reports an empty object.
    // Building again in the same runtime replaces the section, since the name is the same.
    GameReport::Current().AddSection("level", [levelHandle] {
        return levelHandle ? levelHandle->Report() : engine::OrderedJson::object();
    });
    engine::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();

    engine::GameObject& dataObject = engine::GameObject::Create("PersistentData");
    PersistentDataManager& data = dataObject.AddComponent<PersistentDataManager>();
    engine::GameObject& managers = engine::GameObject::Create(SaveFormat::ManagersDataSet, &dataObject.GetTransform());
    auto& managersRoot = managers.AddComponent<PersistentDataBehaviourRoot>();
    // The data set's key and the object's name come from one constant. The key is also the name
    // under which the report lists this set's adapter ids.
    managersRoot.dataSetUniqueKey = SaveFormat::ManagersDataSet;
    // Every slot gets an object, even those that have no owner yet. The children are created in
    // table order, while the map that finds them is sorted by id.
    for (const SaveFormat::Slot& slot : SaveFormat::ManagersSlots)
        objects.slots[slot.id].Reset(&engine::GameObject::Create(slot.objectName, &managers.GetTransform()));
    data.persistentDataControllers.emplace_back(&managersRoot);
    objects.persistentData.Reset(&data);
    objects.managersDataSet.Reset(&managersRoot);

    // Null when the table has no such slot. The calls below take the pointer as it is, and
    // MarkNotBuilt ignores a null owner.
    ResourceManager* wallet = AddSaved<ResourceManager, ResourceManagerPDB>(objects, SaveFormat::ResourceManagerId);
    objects.wallet.Reset(wallet);
    // The catalogue's entries come from the resource content; the wallet needs the catalogue to exist. The
    // world's builder hands it the storage and the node search.
    auto& catalogue = engine::GameObject::Create("CollectableManager").AddComponent<CollectableManager>();
    // Loading has to follow AddSaved: on failure the adapter that must be told is already on the
    // wallet's object. The catalogue is kept and returned even when its content did not load.
    if (!ResourceCatalogueLoader::Load(catalogue, wallet)) MarkNotBuilt(wallet, ResourceCatalogueLoader::DefaultFile);
    objects.catalogue.Reset(&catalogue);
    objects.menus.Reset(AddSaved<MenuManager, MenuManagerPDB>(objects, SaveFormat::MenuManagerId));

    engine::GameObject& rootObject = engine::GameObject::Create("GameManager");
    GameManager& game = rootObject.AddComponent<GameManager>();
    game.saveManager.Reset(&save);
    game.persistentDataManager.Reset(&data);
    // The settings component shares the game root's object, so both live and die together.
    rootObject.AddComponent<SettingsManager>().showDamagePoints = config.showDamagePoints;
    objects.game.Reset(&game);
    return objects;
}

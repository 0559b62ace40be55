#include "GameSceneRoot.h"

#include <string>

#include "AnalyticsManager.h"
#include "GameManager.h"
#include "OnlineTimeManager.h"
#include "PersistentDataBehaviourRoot.h"
#include "PersistentDataManager.h"
#include "PlayerLevelManager.h"
#include "SaveManager.h"
#include "SettingsManager.h"
#include "engine/core/GameObject.h"
#include "foundation/CollectableManager.h"
#include "foundation/EffectsBuilder.h"
#include "foundation/ResourceCatalogueLoader.h"
#include "foundation/save/CharacterRecruitmentMenuPDB.h"
#include "foundation/save/CharactersManagerPDB.h"
#include "foundation/save/CollectableStoragePDB.h"
#include "foundation/save/DailyGiftsPDB.h"
#include "foundation/save/DailyWeeklyQuestManagerPDB.h"
#include "foundation/save/EnemyManagerPDB.h"
#include "foundation/save/MenuManagerPDB.h"
#include "foundation/save/QuestManagerPDB.h"
#include "foundation/save/ResourceManagerPDB.h"
#include "foundation/save/TeleportManagerPDB.h"
#include "heroes/CharacterControlInputManager.h"
#include "heroes/CharacterDataLoader.h"
#include "world/EnvironmentManager.h"
#include "world/WorldBuilder.h"

namespace {

// An owner and its save adapter on one object under the data set.
template <class Owner, class Adapter>
Owner& AddSaved(engine::GameObject& dataSet, const char* name, std::int32_t id) {
    engine::GameObject& object = engine::GameObject::Create(name, &dataSet.GetTransform());
    Owner& owner = object.AddComponent<Owner>();
    object.AddComponent<Adapter>().id = id;
    return owner;
}

void BuildManagersDataSet(engine::GameObject& dataSet) {
    auto& wallet = AddSaved<ResourceManager, ResourceManagerPDB>(dataSet, "ResourceManager", GameSceneRoot::ResourceManagerId);
    auto& roster = AddSaved<CharactersManager, CharactersManagerPDB>(dataSet, "CharactersManager",
                                                                     GameSceneRoot::CharactersManagerId);
    CharacterDataLoader::Load(roster);
    roster.statManager.Reset(&roster.GetGameObject().AddComponent<CharactersStatsManager>());
    roster.onBoardSequenceManager.Reset(
        &engine::GameObject::Create("OnBoardSequenceManager").AddComponent<OnBoardSequenceManager>());
    auto& pub = AddSaved<CharacterRecruitmentMenu, CharacterRecruitmentMenuPDB>(dataSet, "CharacterRecruitmentMenu",
                                                                              GameSceneRoot::CharacterRecruitmentMenuId);
    for (int i = 0; i < GameSceneRoot::PubCardCount; ++i) {
        engine::GameObject& cardObject =
            engine::GameObject::Create("Card" + std::to_string(i + 1), &pub.GetGameObject().GetTransform());
        auto& card = cardObject.AddComponent<CharacterPubCard>();
        card.cardBack.Reset(&engine::GameObject::Create("CardBack", &cardObject.GetTransform(), false));
        pub.cards.emplace_back(&card);
    }
    auto& storage = AddSaved<CollectableStorageManager, CollectableStoragePDB>(dataSet, "CollectableStorageManager",
                                                                               GameSceneRoot::CollectableStorageId);
    // The catalogue's entries come from the resource content; the wallet needs the catalogue to exist.
    auto& catalogue = engine::GameObject::Create("CollectableManager").AddComponent<CollectableManager>();
    catalogue.storageManager.Reset(&storage);
    ResourceCatalogueLoader::Load(catalogue, &wallet);
    AddSaved<DailyGiftsManager, DailyGiftsPDB>(dataSet, "DailyGiftsManager", GameSceneRoot::DailyGiftsId);
    AddSaved<DailyWeeklyQuestsManager, DailyWeeklyQuestManagerPDB>(dataSet, "DailyWeeklyQuestsManager",
                                                                   GameSceneRoot::DailyWeeklyQuestManagerId);
    AddSaved<EnemyManager, EnemyManagerPDB>(dataSet, "EnemyManager", GameSceneRoot::EnemyManagerId);
    AddSaved<MenuManager, MenuManagerPDB>(dataSet, "MenuManager", GameSceneRoot::MenuManagerId);
    AddSaved<QuestManager, QuestManagerPDB>(dataSet, "QuestManager", GameSceneRoot::QuestManagerId);
    AddSaved<TeleportManager, TeleportManagerPDB>(dataSet, "TeleportManager", GameSceneRoot::TeleportManagerId);
}

} // namespace

void GameSceneRoot::Build() { Build(GameConfig::Load()); }

void GameSceneRoot::Build(const GameConfig& config) {
    engine::GameObject& saveObject = engine::GameObject::Create("SaveManager");
    SaveManager& save = saveObject.AddComponent<SaveManager>();
    save.SetPassPhrase(config.savePassPhrase);
    save.preventSaving = config.preventSaving;
    save.saveOnFocusLose = config.saveOnFocusLose;

    engine::GameObject::Create("OnlineTimeManager").AddComponent<OnlineTimeManager>();
    // Particle pools, sound and floating texts: every later system may show effects from its first frame.
    EffectsBuilder::Build();
    // The world comes from content; a broken world file still leaves an (empty) environment manager.
    if (WorldBuilder::BuildFromContent() == nullptr)
        engine::GameObject::Create("EnvironmentManager").AddComponent<EnvironmentManager>();
    engine::GameObject::Create("PlayerLevelManager").AddComponent<PlayerLevelManager>();
    engine::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    auto& input = engine::GameObject::Create("CharacterControlInputManager").AddComponent<CharacterControlInputManager>();

    engine::GameObject& dataObject = engine::GameObject::Create("PersistentData");
    PersistentDataManager& data = dataObject.AddComponent<PersistentDataManager>();
    engine::GameObject& managers = engine::GameObject::Create(ManagersDataSet, &dataObject.GetTransform());
    auto& managersRoot = managers.AddComponent<PersistentDataBehaviourRoot>();
    managersRoot.dataSetUniqueKey = ManagersDataSet;
    BuildManagersDataSet(managers);
    data.persistentDataControllers.emplace_back(&managersRoot);

    engine::GameObject& rootObject = engine::GameObject::Create("GameManager");
    GameManager& game = rootObject.AddComponent<GameManager>();
    game.saveManager.Reset(&save);
    game.persistentDataManager.Reset(&data);
    game.inputManager.Reset(&input);
    rootObject.AddComponent<SettingsManager>().showDamagePoints = config.showDamagePoints;
}

#pragma once
// The foundation's scene builder: the save store, the network clock, the player level, analytics, the
// persistent-data manager with the "Managers" data set and its empty slots (in the order of SaveFormat), the
// wallet and the menu stack on their slots, the resource catalogue, the game root and its settings.
//
// The builders of the later subsystems put their own owners on the remaining slots: the scene composition
// hands them what this one returns.
#include <cstdint>
#include <map>
#include <string>

#include "GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/SaveFormat.h"

class CollectableManager;
class GameManager;
class MenuManager;
class PersistentDataBehaviourRoot;
class PersistentDataManager;
class PlayerLevelManager;
class ResourceManager;
class SaveManager;

class GameSceneRoot {
public:
    struct Objects {
        engine::Handle<SaveManager> save;
        engine::Handle<PersistentDataManager> persistentData;
        engine::Handle<PersistentDataBehaviourRoot> managersDataSet;
        engine::Handle<GameManager> game;
        engine::Handle<ResourceManager> wallet;
        engine::Handle<CollectableManager> catalogue;
        engine::Handle<MenuManager> menus;
        engine::Handle<PlayerLevelManager> level;
        /// The objects of the "Managers" data set, by adapter id.
        std::map<std::int32_t, engine::Handle<engine::GameObject>> slots;

        /// The slot object of an adapter id (null for an id outside the table).
        engine::GameObject* Slot(std::int32_t id) const;
    };

    /// Builds with the configuration of content/config/game.json.
    static Objects Build();
    static Objects Build(const GameConfig& config);

    /// Tells the save adapters beside `owner` that the owner's content could not be built (`reason` names the
    /// file), so that their stored records pass through every save unchanged. Nothing for a null owner.
    static void MarkNotBuilt(engine::Component* owner, const std::string& reason);

    /// Puts an owner and its save adapter on a slot object; the owner (null without the slot).
    template <class Owner, class Adapter>
    static Owner* AddSaved(const Objects& objects, std::int32_t id) {
        engine::GameObject* slot = objects.Slot(id);
        if (slot == nullptr) return nullptr;
        Owner& owner = slot->AddComponent<Owner>();
        slot->AddComponent<Adapter>().id = id;
        return &owner;
    }
};

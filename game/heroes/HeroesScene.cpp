/*
 * Builds the hero side of a scene in two stages. The first Build makes the input manager, puts the
 * roster and the pub on their save slots and loads the content, then passes roster and tuning to
 * the second Build, which configures the roster and adds movement, targeting, touch input and the
 * camera. Content that fails to load marks the object that depends on it as not built and the
 * build goes on; a missing roster ends it with empty Objects. Movement and camera share one target
 * transform, and roster and managers point at each other.
 */
#include "heroes/HeroesScene.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "foundation/CameraFollow.h"
#include "foundation/ContentFile.h"
#include "foundation/GameReport.h"
#include "foundation/GameManager.h"
#include "foundation/utilities/ParticleManager.h"
#include "heroes/CharacterControlInputManager.h"
#include "heroes/CharacterDataLoader.h"
#include "heroes/CharacterRecruitmentMenu.h"
#include "heroes/InstantRefreshMenu.h"
#include "heroes/NewHeroMenu.h"
#include "foundation/AdsContent.h"
#include "foundation/PersistentDataBehaviourRoot.h"
#include "foundation/PersistentDataManager.h"
#include "foundation/save/RewardedCounterPDB.h"
#include "heroes/RecruitmentContent.h"
#include "foundation/MenuManager.h"
#include "heroes/CharactersStatsManager.h"
#include "heroes/save/CharacterRecruitmentMenuPDB.h"
#include "heroes/save/CharactersManagerPDB.h"
#include "heroes/CharactersInteractionManager.h"
#include "heroes/CharactersManager.h"
#include "heroes/CharactersMovementManager.h"
#include "heroes/ClassicInputProvider.h"
#include "heroes/HeroUnitTemplates.h"
#include "heroes/LayerTable.h"
#include "heroes/MultiTouchInputProvider.h"

using Kelvo::StatsController::Stat;
using Kelvo::StatsController::StatType;
using Zubaris::Utilities::CameraFollow;
using Zubaris::Utilities::CameraFollowSettings;

namespace {

// Runs before the movement and interaction managers exist, so it touches the roster alone. A stats
// component already on the roster is reused, otherwise one is added.
void ConfigureRoster(CharactersManager& roster, const PartySettings& party) {
    auto* stats = roster.GetComponent<Kelvo::StatsController::StatsController>();
    if (stats == nullptr) stats = &roster.GetGameObject().AddComponent<Kelvo::StatsController::StatsController>();
    // The assignment replaces the whole list, so stats set earlier on a reused component are
    // dropped. The slot count is a whole number in the tuning and is cast for Stat: 3 slots become
    // 3.0f.
    stats->stats = {Stat(StatType::UnlockedCharacterSlots, static_cast<float>(party.unlockedCharacterSlots)),
                    Stat(StatType::RespawnCooldown, party.respawnCooldown)};
    roster.defaultSpawnCharacters = party.defaultSpawnCharacters;

    // Registration has to come before the lookup by name. If the lookup still finds nothing, the
    // pool keeps the prefab it had.
    HeroUnitTemplates::RegisterCooldownTemplate();
    if (const engine::Prefab* cooldown = engine::PrefabRegistry::Find(HeroUnitTemplates::CooldownTemplate))
        roster.respawnCooldownPool.prefab = *cooldown;
    roster.respawnCooldownPool.maximumInstances = party.respawnPoolSize;
    roster.respawnCooldownPool.dynamicSize = party.respawnPoolDynamic;
    // A hero whose unit template failed cannot take its party slot this session: the saved party stays as it was.
    if (HeroUnitTemplates::Register(roster.characterDatas) < static_cast<int>(roster.characterDatas.size()))
        GameSceneRoot::MarkNotBuilt(&roster, "a hero's unit template");

    engine::GameObject& root = engine::GameObject::Create("Characters", false);
    roster.charactersRoot = &root.GetTransform();
}

// Works for both ways into the scene: the full Build has already made an input manager, while a
// roster made elsewhere may come without one, and then it is created here.
void ConfigureInput(const PartySettings& party) {
    CharacterControlInputManager* input = CharacterControlInputManager::Instance();
    if (input == nullptr)
        input = &engine::GameObject::Create("CharacterControlInputManager").AddComponent<CharacterControlInputManager>();
    engine::GameObject& object = input->GetGameObject();
    // A provider already on the object wins over the tuning: neither inputSource nor
    // considerFingerOverUI is applied to it.
    if (object.GetComponent<AInputProvider>() == nullptr) {
        // The two AddComponent calls return references to different classes, so one is cast to the
        // base to give the conditional a common type.
        AInputProvider& provider = party.inputSource == PartySettings::InputSource::Classic
                                       ? static_cast<AInputProvider&>(object.AddComponent<ClassicInputProvider>())
                                       : object.AddComponent<MultiTouchInputProvider>();
        provider.considerFingerOverUI = party.considerFingerOverUI;
    }
    // Must follow the block above, so that a provider added there is already on the object when
    // the manager looks for it.
    input->FindInputProvider();
    input->inputType = party.inputType;
    input->dynamicJoystick = party.dynamicJoystick;
    input->joystickDeadzone = party.joystickDeadzone;
    input->joystickMaxDistance = party.joystickMaxDistance;
}

// Takes what the scene already has (main camera, light, follow rig) and creates just the pieces it
// lacks, so a scene with its own camera or lighting keeps them.
CameraFollow& BuildCamera(engine::Transform& followed) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        engine::GameObject& object = engine::GameObject::Create("Main Camera");
        object.SetTag(engine::Camera::MainCameraTag);
        camera = &object.AddComponent<engine::Camera>();
    }
    if (engine::FindObjectOfType<engine::Light>(true) == nullptr) {
        engine::GameObject& sun = engine::GameObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
        sun.AddComponent<engine::Light>();
    }
    CameraFollow* rig = camera->GetComponent<CameraFollow>();
    if (rig == nullptr) rig = &camera->GetGameObject().AddComponent<CameraFollow>();
    // On a failed load a fresh CameraFollowSettings is applied instead of this one, which the
    // reader may have partly filled before it failed.
    CameraFollowSettings settings;
    if (ContentFile::Load(CameraFollow::DefaultFile, "the camera rig", settings, &CameraFollow::ReadSettings))
        rig->ApplySettings(settings);
    else rig->ApplySettings(CameraFollowSettings{});
    rig->camera = camera;
    rig->SetTarget(&followed, false);
    return *rig;
}

// The ring on the ground that shows the heroes' melee reach around the squad when the finger lifts: a burst of
// still particles on a unit circle, scaled to the reach by the interaction manager.
engine::ParticleSystem& BuildInteractionCircle() {
    engine::GameObject& object = engine::GameObject::Create("InteractionAreaCircle");
    auto& ring = object.AddComponent<engine::ParticleSystem>();
    engine::ParticleMainModule& main = ring.Main();
    // Neither looping nor starting by itself, the ring stays hidden until something plays it, and
    // each play shows it once.
    main.loop = false;
    main.playOnAwake = false;
    main.startLifetime = engine::ParticleRange{0.7f};
    main.startSpeed = engine::ParticleRange{0.0f};
    main.startSize = engine::ParticleRange{0.035f};
    main.startColor = engine::Color(1.0f, 1.0f, 1.0f, 0.8f);
    // Local space ties the particles to the ring's object, so a ring that is already showing
    // follows when the object moves.
    main.simulationSpace = engine::ParticleSimulationSpace::Local;
    ring.SetDuration(0.1f);
    // With no steady rate, the particles come from the burst at time 0 alone. They live 0.7 s,
    // longer than the 0.1 s duration, so the ring outlasts its own emission.
    ring.Emission().rateOverTime = 0.0f;
    ring.Emission().bursts = {engine::ParticleBurst{0.0f, 72, 1, 0.01f, 1.0f}};
    ring.Shape().shapeType = engine::ParticleShapeType::Circle;
    // Radius 0.5 makes the ring one unit across, so the object's scale is the ring's diameter:
    // scale 4 gives a radius of 2. Zero thickness keeps particles on the edge instead of filling
    // the disc.
    ring.Shape().radius = 0.5f;
    ring.Shape().radiusThickness = 0.0f;
    // The alpha runs down to 0 over each particle's life, so the ring fades out instead of
    // vanishing at once.
    ring.ColorOverLifetime().enabled = true;
    ring.ColorOverLifetime().end = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    return ring;
}

// The pub's screen in the interface, its tuning, the new-hero menu, and the report's "pub" section.
void BuildPub(UiRoot& ui, CharacterRecruitmentMenu& pub, CharactersManager* roster, const GameSceneRoot::Objects& foundation) {
    // Two checks feed `ok`: the pub's own file, and whether that content's hero data and rarities
    // fit. Either failure marks the pub as not built, yet the screen is still laid out with
    // whatever `content` holds.
    RecruitmentContent content;
    bool ok = RecruitmentContent::Load(content);
    if (roster != nullptr) {
        std::vector<std::string> errors;
        if (!RecruitmentContent::CheckRoster(roster->characterDatas, roster->rarities, errors)) {
            // The roster check reports problems in the hero data, so each line is logged under the
            // hero file's name, not the pub's.
            for (const std::string& line : errors) engine::Log::Error(std::string(CharacterDataLoader::DefaultFile) + ": " + line);
            ok = false;
        }
    }
    if (!ok) GameSceneRoot::MarkNotBuilt(&pub, RecruitmentContent::DefaultFile);
    CharacterRecruitmentMenu::Build(ui, pub, content);
    pub.newHeroMenu.Reset(&NewHeroMenu::Build(ui));
    AdsContent ads;
    AdsContent::Load(ads);
    InstantRefreshMenu& redeal = InstantRefreshMenu::Build(ui, pub, ads.MaxCount("pubRefresh"));
    // The redeal's daily counter is saved in a data set of its own.
    if (PersistentDataManager* data = foundation.persistentData.Get()) {
        // Build has already put the counter on this object, so the data set and the counter's
        // saved part join it there. Without a data manager this is skipped and the redeal menu
        // gets no data set.
        auto& set = redeal.GetGameObject().AddComponent<PersistentDataBehaviourRoot>();
        set.dataSetUniqueKey = InstantRefreshMenu::DataSet;
        data->persistentDataControllers.emplace_back(&set);
        redeal.GetGameObject().AddComponent<RewardedCounterPDB>().id = InstantRefreshMenu::CounterId;
    }
    if (MenuManager* menus = foundation.menus.Get()) menus->characterRecruitmentMenu.Reset(&pub);
    // The report can be asked for after the pub is gone. The handle then tests false and the
    // section is empty, where a raw pointer would dangle.
    engine::Handle<CharacterRecruitmentMenu> handle(&pub);
    GameReport::Current().AddSection("pub", [handle] { return handle ? handle->Report() : engine::OrderedJson(); });
}

} // namespace

// The input manager comes first so the game root can be connected to it; the same object is later
// found by ConfigureInput, which adds the touch source.
HeroesScene::Objects HeroesScene::Build(const GameSceneRoot::Objects& foundation, UiRoot* ui) {
    auto& input = engine::GameObject::Create("CharacterControlInputManager").AddComponent<CharacterControlInputManager>();
    if (GameManager* game = foundation.game.Get()) ConnectInput(*game, input);

    CharactersManager* roster =
        GameSceneRoot::AddSaved<CharactersManager, CharactersManagerPDB>(foundation, SaveFormat::CharactersManagerId);
    // False both when the roster is missing and when its content fails to load, so the pub below
    // is marked in either case.
    const bool heroesOk = roster != nullptr && CharacterDataLoader::Load(*roster);
    if (roster != nullptr) {
        if (!heroesOk) GameSceneRoot::MarkNotBuilt(roster, CharacterDataLoader::DefaultFile);
        roster->statManager.Reset(&roster->GetGameObject().AddComponent<CharactersStatsManager>());
    }
    auto* pub = GameSceneRoot::AddSaved<CharacterRecruitmentMenu, CharacterRecruitmentMenuPDB>(
        foundation, SaveFormat::CharacterRecruitmentMenuId);
    if (pub != nullptr && ui != nullptr) BuildPub(*ui, *pub, roster, foundation);
    else if (pub != nullptr)
        for (int i = 0; i < PubCardCount; ++i) {
            // Without an interface the pub still gets its cards as bare objects, named from 1: i =
            // 0 makes Card1 and i = 2 makes Card3.
            engine::GameObject& cardObject =
                engine::GameObject::Create("Card" + std::to_string(i + 1), &pub->GetGameObject().GetTransform());
            auto& card = cardObject.AddComponent<CharacterPubCard>();
            card.cardBack.Reset(&engine::GameObject::Create("CardBack", &cardObject.GetTransform(), false));
            pub->cards.emplace_back(&card);
        }

    if (!heroesOk) GameSceneRoot::MarkNotBuilt(pub, CharacterDataLoader::DefaultFile);
    if (!LayerTable::Load()) GameSceneRoot::MarkNotBuilt(roster, LayerTable::DefaultFile);
    // Tested this late so that the pub and the input manager are made even without a roster; the
    // returned handles are empty all the same.
    if (roster == nullptr) {
        engine::Log::Error("HeroesScene: the scene has no hero roster; the hero side is not built");
        return {};
    }
    PartySettings party;
    if (!PartyContent::Load(party)) {
        engine::Log::Error("HeroesScene: the party runs on built-in tuning without heroes");
        GameSceneRoot::MarkNotBuilt(roster, PartyContent::DefaultFile);
    }
    // The second Build knows nothing of the pub or this input manager, so their handles are filled
    // in afterwards.
    Objects objects = Build(*roster, party);
    objects.pub.Reset(pub);
    objects.input.Reset(&input);
    return objects;
}

// Assigning setHeroInput replaces an earlier connection. The callback holds a handle, so a call
// after the input manager is destroyed does nothing.
void HeroesScene::ConnectInput(GameManager& game, CharacterControlInputManager& input) {
    engine::Handle<CharacterControlInputManager> handle(&input);
    game.setHeroInput = [handle](bool canGetInput) {
        if (CharacterControlInputManager* manager = handle.Get()) manager->SetCanGetInput(canGetInput);
    };
}

HeroesScene::Objects HeroesScene::Build(CharactersManager& roster, const PartySettings& party) {
    Objects objects;
    ConfigureRoster(roster, party);

    // One object links two systems: movement receives its transform as the mid point target, and
    // the camera rig follows that same transform.
    engine::GameObject& cameraTarget = engine::GameObject::Create("MidPointCameraTarget");
    engine::GameObject& movementObject = engine::GameObject::Create("CharactersMovementManager");
    CharactersMovementManager& movement = movementObject.AddComponent<CharactersMovementManager>();
    movement.charactersManager = &roster;
    movement.characterBaseSpeed = party.characterBaseSpeed;
    movement.targetPointDistance = party.targetPointDistance;
    movement.useTimeCheckForPathUpdate = party.useTimeCheckForPathUpdate;
    movement.movementTicker = Ticker(party.pathUpdateInterval);
    movement.obstaclesLayerMask = party.obstaclesLayerMask;
    movement.midPointCameraTarget = &cameraTarget.GetTransform();
    roster.movementManager = &movement;

    CharactersInteractionManager& interaction =
        engine::GameObject::Create("CharactersInteractionManager").AddComponent<CharactersInteractionManager>();
    // Roster and manager are linked both ways, as with movement above. Enemies and resources get
    // separate layer masks, so each search can be tuned alone.
    interaction.charactersManager = &roster;
    interaction.rangedCheckRadius = party.rangedCheckRadius;
    interaction.meleeCheckRadius = party.meleeCheckRadius;
    interaction.enemyData.layerMask = party.enemyLayerMask;
    interaction.resourceData.layerMask = party.resourceLayerMask;
    interaction.checkTicker = Ticker(party.checkInterval);
    roster.interactionManager = &interaction;
    interaction.interactionAreaCircle = &BuildInteractionCircle();
    // The heroes' hit sparks and warp flashes come from the particle pools.
    roster.EffectRequested.Subscribe(interaction, [](ParticleType type, engine::Vector3 position) {
        // The particle manager is looked up on every request, so it may be created after this
        // build; while there is none, the effect is skipped.
        if (auto* particles = Zubaris::Utilities::ParticleManager::Instance()) particles->Spawn(type, position);
    });

    ConfigureInput(party);
    CameraFollow& rig = BuildCamera(cameraTarget.GetTransform());

    GameReport::Current().AddSection("party", [] {
        // Asks for the current roster when the report is written instead of capturing this one, so
        // a replaced roster is reported correctly and a missing one gives an empty section.
        CharactersManager* current = CharactersManager::Instance();
        return current != nullptr ? current->BuildReport() : engine::OrderedJson();
    });

    objects.roster = &roster;
    objects.party = party;
    objects.movement = &movement;
    objects.interaction = &interaction;
    objects.camera = &rig;
    return objects;
}

/*
 * Checks how the game root starts, restores a save, saves in order and switches gameplay state.
 * The fixture registers a scene builder as scene 0; StartGame loads it and steps one frame, after
 * which the managers are reached through their Instance() accessors. Storage comes from the test
 * environment, so a test can plant a save before start-up or compare the stored text afterwards.
 * The save-order test swaps in a smaller scene whose recording classes append to one shared list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/EnemyManager.h"
#include "combat/save/EnemyManagerPDB.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/AnalyticsManager.h"
#include "foundation/GameManager.h"
#include "foundation/GameReport.h"
#include "foundation/GameSceneRoot.h"
#include "foundation/PersistentDataBehaviour.h"
#include "foundation/PersistentDataManager.h"
#include "foundation/PlayerLevelManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/SaveManager.h"
#include "foundation/SettingsManager.h"
#include "heroes/CharacterControlInputManager.h"
#include "heroes/CharacterDataLoader.h"
#include "heroes/CharacterRecruitmentMenu.h"
#include "heroes/CharactersManager.h"
#include "heroes/CharactersStatsManager.h"
#include "heroes/HeroesScene.h"
#include "heroes/save/CharacterRecruitmentMenuPDB.h"
#include "heroes/save/CharactersManagerPDB.h"
#include "meta/MetaScene.h"
#include "support/LogLines.h"
#include "support/SaveTestEnvironment.h"
#include "world/EnvironmentManager.h"
#include "world/TeleportManager.h"
#include "world/WorldScene.h"

namespace {

using testsupport::SaveTestEnvironment;

// Members are destroyed in reverse order, so the runtime and its scene objects go before the save
// environment they were built with.
class GameManagerTest : public ::testing::Test {
protected:
    SaveTestEnvironment env;
    engine::Runtime runtime;

    // Only registers the builder; nothing is created until scene 0 is loaded. A test can therefore
    // still replace the list or prepare the store first.
    void SetUp() override { runtime.Scenes().SetBuildList({{"Game", [] { BuildRootScene(); }}}); }

    /// The foundation's root with every subsystem's saved managers on their slots, the world and the joystick's
    /// input, but without the party and combat scenes: this suite looks at the root's start-up.
    static void BuildRootScene() {
        // Has to come first: the saved managers, the world and the meta scene are all attached to
        // the objects returned here.
        const GameSceneRoot::Objects foundation = GameSceneRoot::Build(SaveTestEnvironment::Config());
        auto& input = engine::GameObject::Create("CharacterControlInputManager").AddComponent<CharacterControlInputManager>();
        HeroesScene::ConnectInput(*foundation.game, input);
        HeroesScene::Objects heroes;
        auto* roster =
            GameSceneRoot::AddSaved<CharactersManager, CharactersManagerPDB>(foundation, SaveFormat::CharactersManagerId);
        CharacterDataLoader::Load(*roster);
        roster->statManager.Reset(&roster->GetGameObject().AddComponent<CharactersStatsManager>());
        // The roster is the only member of the heroes objects filled in here; WorldScene and
        // MetaScene receive the rest in its default state.
        heroes.roster.Reset(roster);
        GameSceneRoot::AddSaved<CharacterRecruitmentMenu, CharacterRecruitmentMenuPDB>(
            foundation, SaveFormat::CharacterRecruitmentMenuId);
        WorldScene::Build(foundation, heroes);
        GameSceneRoot::AddSaved<EnemyManager, EnemyManagerPDB>(foundation, SaveFormat::EnemyManagerId);
        MetaScene::Build(foundation, heroes);
    }
    /// Loads the game scene and runs its first frame (the start-up).
    void StartGame() {
        runtime.Scenes().LoadScene(0);
        runtime.Step();
    }
};

TEST_F(GameManagerTest, AFirstRunGivesEveryManagerItsNewGame) {
    // Created before the start so that messages logged during start-up are counted.
    testsupport::LogLines log;
    StartGame();
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->IsStarted());
    EXPECT_EQ(engine::Time::TargetFrameRate(), 120);
    EXPECT_EQ(log.Count("No save file found, creating a new one!"), 1);
    EXPECT_TRUE(SaveManager::Instance()->FirstLogInSession());
    EXPECT_TRUE(EnvironmentManager::Instance()->IsInitialized());
    EXPECT_EQ(PlayerLevelManager::Instance()->CurrentTotalEXP(), 0);
    EXPECT_EQ(AnalyticsManager::Instance()->ptEventSendTimeIndex, 0);
    EXPECT_TRUE(game->persistentDataManager->isInitialized);
    EXPECT_EQ(ResourceManager::Instance()->GetResourceAmount(CollectableType::Coin), 150);  // the start amount
    // No party scene is built, and a new game reports -1 for having no leader.
    EXPECT_EQ(CharactersManager::Instance()->GetCurrentLeaderIndex(), -1);
    EXPECT_TRUE(SettingsManager::Instance()->showDamagePoints);
    EXPECT_EQ(log.Problems(), 0) << log.All();
}

TEST_F(GameManagerTest, ARunWithASaveRestoresItAndWritesNothingUntilTheNextSave) {
    StartGame();
    ResourceManager::Instance()->AddResource(CollectableType::Wood, 25, false, false);
    SaveManager::Instance()->state.currentPlayerEXP = 0;
    // Losing focus writes the save, so no explicit Save() call is needed before the stored text is
    // read.
    runtime.SetFocus(false);  // the save trigger
    runtime.SetFocus(true);
    // Kept as a separate string so that it can be compared with the store after the reopen and
    // restart.
    const std::string stored = env.Store().GetString(SaveManager::SaveKey);
    env.Reopen();

    GameManager::Instance()->RestartScene();
    // The restart needs a frame to run the start-up again. The managers are looked up anew
    // afterwards, since pointers from the earlier scene would be stale.
    runtime.Step();
    ASSERT_TRUE(GameManager::Instance()->IsStarted());
    EXPECT_TRUE(SaveManager::Instance()->LoadedFromStore());
    EXPECT_EQ(ResourceManager::Instance()->GetResourceAmount(CollectableType::Wood), 25);
    // Loading must not dirty the store: there is nothing pending, and the text below is still
    // identical to what the focus loss wrote.
    EXPECT_FALSE(env.Store().HasPendingChanges());
    EXPECT_EQ(env.Store().GetString(SaveManager::SaveKey), stored);
    EXPECT_TRUE(env.KeptCopies().empty());

    engine::OrderedJson report = GameReport::Current().Build();
    EXPECT_EQ(report["saveLoaded"], true);
    // This is the second start within the same test, so the first-login flag that a first run sets
    // is now off.
    EXPECT_EQ(report["firstLogInSession"], false);
    EXPECT_EQ(report["dataSets"]["Managers"], engine::OrderedJson::parse("[1,2,3,4,5,6,7,8,9,10]"));
}

// At namespace scope because the recorders are created inside a scene builder that captures
// nothing. It outlives a single test, so it has to be cleared before use.
std::vector<std::string> g_order;

class RecordingAnalytics : public AnalyticsManager {
public:
    // Notes the experience before calling the base class, so the entry shows the record as it
    // stood when the analytics step began; the real save then still runs.
    void Save() override {
        g_order.push_back("analytics, EXP in the record " + std::to_string(SaveManager::Instance()->state.currentPlayerEXP));
        AnalyticsManager::Save();
    }
};

struct PDProbe : PersistentSerializedData {
    int seen = 0;
};
ENGINE_JSON_RECORD(PDProbe, seen)

class ProbePDB : public PersistentDataBehaviour<PDProbe, engine::Transform> {
public:
    // Reads the shared save state at the moment its own data is collected. Whatever earlier steps
    // have already written shows up in the entry, which is how the order is proved. The returned
    // record itself is just a default one.
    std::string SaveAndGetSerializedData() override {
        const SaveState& state = SaveManager::Instance()->state;
        g_order.push_back("data set, EXP " + std::to_string(state.currentPlayerEXP) + ", milestone " +
                          std::to_string(state.ptEventIndex));
        PDProbe record;
        return ToSerializedData(record);
    }
    void LoadFromData(PDProbe&) override {}
    void SetDefault() override {}
};

TEST_F(GameManagerTest, SavesCollectTheMilestoneThenTheExperienceThenTheDataSets) {
    // The stored milestone of 1 differs from the 3 set later, so a data set collected too early
    // would report 1.
    env.StoreSaveText(R"({"currentPlayerEXP":40,"ptEventIndex":1})");
    // Replaces the list registered in SetUp, which works because the scene has not been loaded
    // yet.
    runtime.Scenes().SetBuildList({{"Game", [] {
        auto& save = engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        save.SetPassPhrase(SaveTestEnvironment::PassPhrase);
        engine::GameObject::Create("Level").AddComponent<PlayerLevelManager>();
        engine::GameObject::Create("Analytics").AddComponent<RecordingAnalytics>();
        auto& dataObject = engine::GameObject::Create("PersistentData");
        auto& data = dataObject.AddComponent<PersistentDataManager>();
        auto& set = engine::GameObject::Create("Set", &dataObject.GetTransform());
        auto& root = set.AddComponent<PersistentDataBehaviourRoot>();
        root.dataSetUniqueKey = "Set";
        set.AddComponent<ProbePDB>().id = 1;
        // The data set root is registered by hand, as are the manager references on the game
        // manager below; this small scene does not use the regular root builder.
        data.persistentDataControllers.emplace_back(&root);
        auto& game = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        game.saveManager.Reset(&save);
        game.persistentDataManager.Reset(&data);
    }}});
    StartGame();
    // Drops anything recorded during start-up, so that only the explicit save below is compared.
    g_order.clear();
    AnalyticsManager::Instance()->ptEventSendTimeIndex = 3;
    SaveManager::Instance()->Save(true);
    // The list shows analytics first, then the data set. The data set already sees milestone 3
    // where the save held 1, so the milestone reached the record before the data sets were
    // collected.
    EXPECT_EQ(g_order, (std::vector<std::string>{"analytics, EXP in the record 40", "data set, EXP 40, milestone 3"}));
    EXPECT_EQ(AnalyticsManager::Instance()->ptEventSendTimeIndex, 3);
}

// Has no behaviour of its own; the test only looks at its enabled flag.
class UiEvents : public engine::Component {};

TEST_F(GameManagerTest, GameplayStateSwitchesHeroInputAndOptionallyTheUiEvents) {
    StartGame();
    GameManager* game = GameManager::Instance();
    auto* uiEvents = &engine::GameObject::Create("EventSystem").AddComponent<UiEvents>();
    game->uiEventSystem.Reset(uiEvents);
    CharacterControlInputManager* input = CharacterControlInputManager::Instance();
    ASSERT_NE(input, nullptr);

    struct Case {
        GameplayState state;
        bool affectUI;
        bool uiBefore;
        bool inputAfter;
        bool uiAfter;
    };
    // Hero input depends on the state alone: off in UI, on in Game. The UI flag follows the state
    // only when affectUI is true; otherwise it keeps its earlier value, as in the first, second
    // and last rows.
    for (Case c : {Case{GameplayState::UI, false, true, false, true}, Case{GameplayState::UI, false, false, false, false},
                   Case{GameplayState::UI, true, true, false, false}, Case{GameplayState::Game, true, true, true, true},
                   Case{GameplayState::Game, true, false, true, true}, Case{GameplayState::Game, false, false, true, false}}) {
        // Set for each row, so that no row depends on what the previous one left behind.
        uiEvents->SetEnabled(c.uiBefore);
        game->SetGameplayState(c.state, c.affectUI);
        EXPECT_EQ(game->gameplayState, c.state);
        EXPECT_EQ(input->CanGetInput(), c.inputAfter);
        EXPECT_EQ(uiEvents->IsEnabled(), c.uiAfter);
    }
}

TEST_F(GameManagerTest, ResetAtTheBaseStartsTheTeleportRoutine) {
    StartGame();
    GameManager::Instance()->ResetAtTheBase();
    // No frame is stepped after the call, so the teleport has to be counted as soon as it is
    // requested.
    EXPECT_EQ(TeleportManager::Instance()->teleportsToBase, 1);
}

} // namespace

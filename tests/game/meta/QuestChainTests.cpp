// The main quest chain: which quest is current, progress from each kind of event, quests complete on entry,
// claims (credited at once, so a save at any moment holds the reward), the camera pan, wordings and the
// shipped chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/EnemyManager.h"
#include "combat/OneTimeEnemySpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "foundation/CameraFollow.h"
#include "foundation/CollectableManager.h"
#include "foundation/GameManager.h"
#include "foundation/MenuManager.h"
#include "foundation/PlayerLevelManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/menus/UiRoot.h"
#include "foundation/menus/UiScene.h"
#include "meta/MainQuestContent.h"
#include "meta/QuestManager.h"
#include "meta/QuestPanelUI.h"
#include "meta/save/QuestManagerPDB.h"
#include "support/LogLines.h"
#include "support/TestWallet.h"
#include "world/CollectableStorageManager.h"
#include "world/UnlockByResource.h"
#include "world/UnlockableProp.h"

namespace {

using Progress = QuestData::ProgressData;
// Short names for the two types the tests use: Wood is what the collect quests count, and Coin is
// the default reward.
constexpr CollectableType Wood = CollectableType::Wood;
constexpr CollectableType Coin = CollectableType::Coin;

// Builds a quest with the fields the tests share; the caller adds the target of its kind, such as
// an enemy type or a prop. The default reward of 25 coins takes part in later arithmetic, so
// changing it breaks the wallet sum at the end of the event test.
QuestData Quest(int id, QuestType type, int required, ResourceAmountPair reward = {Coin, 25}) {
    QuestData quest;
    quest.questId = id;
    quest.questTypeData.questType = type;
    quest.questTypeData.questTextFormat = "Do {amount} {name}";
    quest.requiredAmount = required;
    quest.reward = reward;
    return quest;
}

// Each test gets a small world with a wallet, a level, one known enemy kind, the UI and the quest
// manager with its panel, but no quests until it calls Start. The raw pointers own nothing and are
// valid only as long as the objects created in SetUp.
class QuestChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The time scale is static, so a value left by another test would stretch or freeze the
        // waits here.
        engine::Time::SetTimeScale(1.0f);
        auto& root = engine::GameObject::Create("Managers");
        auto* storage = &root.AddComponent<CollectableStorageManager>();
        // The limit lies far above the few hundred units a test adds, so storage room plays no
        // part in the expected counts.
        storage->collectLimitStat.SetBaseValue(100000.0f);
        wallet = &testsupport::AddTestWallet(root);
        catalogue = root.GetComponent<CollectableManager>();
        catalogue->storageManager = storage;
        level = &root.AddComponent<PlayerLevelManager>();
        // Index 0 is the level shown as 1, which is why a level quest opens at 1 and not at 0.
        level->Inititalize(0);
        enemies = &root.AddComponent<EnemyManager>();
        enemies->enemyDatas.emplace_back(EEnemyType::Slimy, "Slime", EnemyTypeData::SavedData{});
        game = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        menus = &engine::GameObject::Create("MenuManager").AddComponent<MenuManager>();
        MenuContent content;
        ui = &UiScene::Build(*menus, game, content);
        quests = &engine::GameObject::Create("QuestManager").AddComponent<QuestManager>();
        // The panel exists before Start initialises the manager, so it is there to show the first
        // current quest.
        panel = &QuestPanelUI::Build(*ui, *quests);
    }
    // The pan test ends with the scale at 0.5, so it is put back for whatever runs next in the
    // process.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    // Puts the chain in place before Initialize, which chooses the current quest from it and from
    // the saved record. A saved pair reads as quest id, then progress and claimed flag: {2, {1,
    // false}} is quest 2 with one step done and no claim. It may be called again within a test to
    // begin with another chain.
    void Start(std::vector<QuestData> chain, const std::vector<std::pair<int, Progress>>& saved = {}) {
        quests->quests = std::move(chain);
        SerializedDictionary<std::int32_t, Progress> record;
        for (const auto& [id, progress] : saved) record.Set(id, progress);
        quests->Initialize(record);
    }
    // Steps in sixtieths of a second, so waits are exact only to about one frame. Tests of a delay
    // therefore check at a clear distance on both sides of it.
    void Run(float seconds) { runtime.StepSeconds(seconds, 1.0f / 60.0f); }
    int Held(CollectableType type) const { return wallet->GetResourceAmount(type); }
    // Reads the label itself, so a check covers the panel's refresh and the capping of the text as
    // well as the manager's number.
    std::string ProgressText() const { return panel->progressText->GetText(); }

    // Constructed with the fixture, so it is already running when SetUp creates the first game
    // object.
    engine::Runtime runtime;
    CollectableManager* catalogue = nullptr;
    ResourceManager* wallet = nullptr;
    PlayerLevelManager* level = nullptr;
    EnemyManager* enemies = nullptr;
    GameManager* game = nullptr;
    MenuManager* menus = nullptr;
    UiRoot* ui = nullptr;
    QuestManager* quests = nullptr;
    QuestPanelUI* panel = nullptr;
};

// The expected value is a position in the chain, not a quest id: id 1 is index 0. Each case
// initialises the same manager afresh, so nothing from the case before may leak into the choice.
TEST_F(QuestChainTest, TheQuestUnderWayOrAwaitingItsClaimIsCurrentElseTheFirstNotStarted) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, Progress>> saved;
        int current;
    };
    // In the second case quest 2 has 1 of 3 and no claim, so it beats quest 1, which has no
    // record, and the index is 1. In the third both hold unclaimed progress and the earlier one
    // wins, giving 0. A progress of -1 takes quest 1 out of the choice altogether, so the
    // untouched quest 2 follows at index 1.
    const Case cases[] = {
        {"new game", {}, 0},
        {"quest 2 under way, quest 1 never started", {{2, {1, false}}}, 1},
        {"quest 1 complete, not claimed", {{1, {3, false}}, {2, {1, false}}}, 0},
        {"quest 1 claimed", {{1, {3, true}}}, 1},
        {"negative progress is never chosen", {{1, {-1, false}}}, 1},
        {"an id that is no quest is ignored", {{1, {3, true}}, {77, {5, false}}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start({Quest(1, QuestType::KillEnemies, 3), Quest(2, QuestType::KillEnemies, 3), Quest(3, QuestType::KillEnemies, 3)},
              c.saved);
        EXPECT_EQ(quests->CurrentQuestIndex(), c.current);
        // Every case leaves a quest to show, so the panel must be visible in each, whichever quest
        // was chosen.
        EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    }
}

// Quest 2 is saved with 9 of 3, so a progress above the target must not keep a claimed quest in
// play. With no current quest the index is -1, and the report falls back to zeros instead of
// reading a quest.
TEST_F(QuestChainTest, WithEveryQuestClaimedThePanelHidesAndTheLogSaysSoOnce) {
    testsupport::LogLines log;
    Start({Quest(1, QuestType::KillEnemies, 3), Quest(2, QuestType::KillEnemies, 3)}, {{1, {3, true}}, {2, {9, true}}});
    EXPECT_EQ(quests->CurrentQuestIndex(), -1);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(log.Count("no more quests!"), 1);
    EXPECT_EQ(quests->Report().dump(), R"({"index":-1,"progress":0,"target":0,"claimed":false})");
}

// The quest carries only a prop name and no reference, so the manager has to look the prop up.
// When that fails the quest is skipped, since it could never be completed and would block the
// chain.
TEST_F(QuestChainTest, AQuestWhoseTargetIsNotInTheWorldIsPassedByWithOneLogLine) {
    testsupport::LogLines log;
    QuestData lost = Quest(1, QuestType::UnlockProp, 1);
    lost.unlockablePropName = "NoSuchProp";
    Start({lost, Quest(2, QuestType::KillEnemies, 3)});
    EXPECT_EQ(quests->CurrentQuestIndex(), 1);
    // The second search meets the same lost quest again; the count of one below shows that the
    // message is not repeated on each search.
    quests->FindAndSetNextQuest();
    EXPECT_EQ(log.Count("\"NoSuchProp\" is not in the world"), 1);
    // The missing prop is the only problem logged, so skipping it causes no follow-up errors.
    EXPECT_EQ(log.Problems(), 1);
}

// Runs one chain through all six kinds. Each claim makes the next quest current, so the blocks
// below must stay in the order of the chain, and the ASSERT on the index stops the test early if a
// step did not move on.
TEST_F(QuestChainTest, EachKindCountsItsOwnEventAndNothingElse) {
    auto& propObject = engine::GameObject::Create("Beacon");
    auto& prop = propObject.AddComponent<UnlockableProp>();
    prop.propName = "Beacon";
    auto& cost = propObject.AddComponent<UnlockByResource>();
    // An unlock quest listens to the payment component through this reference, so the prop needs
    // it before the quest becomes current.
    prop.unlockByResource.Reset(&cost);
    auto& spawner = engine::GameObject::Create("Nest").AddComponent<OneTimeEnemySpawner>();
    spawner.enemyType = EEnemyType::Slimy;
    // The group size replaces the quest's own required amount of 1: the quest entered with 1 is
    // later expected to ask for 4.
    spawner.enemyCount = 4;

    QuestData kill = Quest(1, QuestType::KillEnemies, 2);
    kill.enemyType = EEnemyType::Slimy;
    QuestData collect = Quest(2, QuestType::CollectResources, 30);
    collect.collectableType = Wood;
    QuestData unlock = Quest(3, QuestType::UnlockProp, 1);
    unlock.unlockableProp.Reset(&prop);
    QuestData clear = Quest(4, QuestType::KillAllEnemiesOnSpawner, 1);
    clear.oneTimeEnemySpawner.Reset(&spawner);
    QuestData academy = Quest(5, QuestType::UpgradeTeamInAcademy, 2);
    QuestData reach = Quest(6, QuestType::UpgradeTeamToLevel, 3);
    Start({kill, collect, unlock, clear, academy, reach});

    // Kills: only the quest's kind counts.
    enemies->OnEnemyKilled.Raise(EEnemyType::BeeBlue);
    // The quest wants Slimy, so the BeeBlue kill leaves the count at zero.
    EXPECT_EQ(ProgressText(), "0/2");
    enemies->OnEnemyKilled.Raise(EEnemyType::Slimy);
    enemies->OnEnemyKilled.Raise(EEnemyType::Slimy);
    enemies->OnEnemyKilled.Raise(EEnemyType::Slimy);  // after completion: the subscription is gone
    // Three matching kills were raised but the progress stays at the target of 2.
    EXPECT_EQ(quests->CurrentQuest()->progressData.progress, 2);
    EXPECT_TRUE(panel->IsClaimShown());
    quests->ClaimReward();

    // Resources: the amount the wallet reports as added, of the quest's type only; the text caps at the target.
    ASSERT_EQ(quests->CurrentQuestIndex(), 1);
    // These coins leave the wood quest at zero but stay in the wallet; they are the 50 in the sum
    // that ends the test.
    wallet->AddResource(Coin, 50, true, false);
    wallet->AddResource(Wood, 12, true, false);
    EXPECT_EQ(ProgressText(), "12/30");
    // 12 + 500 is 512, far past the target, yet the label reads 30/30.
    wallet->AddResource(Wood, 500, true, false);
    EXPECT_EQ(ProgressText(), "30/30");
    quests->ClaimReward();

    // A prop: its payment's completion.
    ASSERT_EQ(quests->CurrentQuestIndex(), 2);
    // Raising the event stands in for a full payment, so no resources leave the wallet and the
    // coin sum is not disturbed.
    cost.OnReceivedAllResources.Raise();
    EXPECT_TRUE(quests->CurrentQuest()->IsCompleted());
    quests->ClaimReward();

    // A one-time group: its size is the target, its killed count the progress.
    ASSERT_EQ(quests->CurrentQuestIndex(), 3);
    EXPECT_EQ(quests->CurrentQuest()->requiredAmount, 4);
    spawner.OnSingleEnemyKilled.Raise();  // no units were spawned: all four count as killed
    EXPECT_EQ(ProgressText(), "4/4");
    quests->ClaimReward();

    // Training upgrades, one each.
    ASSERT_EQ(quests->CurrentQuestIndex(), 4);
    // Academy upgrades reach the manager through a direct call, with no event or target object to
    // set up.
    quests->OnTeamUpgradedInAcademy();
    EXPECT_EQ(ProgressText(), "1/2");
    quests->OnTeamUpgradedInAcademy();
    quests->ClaimReward();

    // The player level, as a shown level (internal index + 1).
    ASSERT_EQ(quests->CurrentQuestIndex(), 5);
    // The level the player already has counts on entry: index 0 is shown as 1, so the quest starts
    // at 1 of 3.
    EXPECT_EQ(ProgressText(), "1/3");
    level->GainLevel();
    EXPECT_EQ(ProgressText(), "2/3");
    // The 50 coins added by hand plus five claims of 25 make 175. The sixth quest stands at 2 of 3
    // and has paid nothing.
    EXPECT_EQ(Held(Coin), 50 + 5 * 25);
}

// Covers quests that are met before they begin, first at Start and then after a claim. The claim
// button is delayed in that case, while a quest finished by an event shows it at once.
TEST_F(QuestChainTest, AQuestCompleteWhenItBecomesCurrentShowsItsClaimAfterTwoGameSeconds) {
    // Held before the chain starts, so the collect quest finds 80 wood on entry and is filled to
    // its target of 50, not to 80.
    wallet->AddResource(Wood, 80, true, false);
    QuestData collect = Quest(1, QuestType::CollectResources, 50);
    collect.collectableType = Wood;
    QuestData reach = Quest(2, QuestType::UpgradeTeamToLevel, 5);
    Start({collect, reach});
    EXPECT_EQ(quests->CurrentQuest()->progressData.progress, 50);
    EXPECT_EQ(ProgressText(), "50/50");
    EXPECT_FALSE(panel->IsClaimShown());
    // The checks at 1.9 and 2.1 seconds enclose the two-second delay with several frames to spare
    // on either side.
    Run(1.9f);
    EXPECT_FALSE(panel->IsClaimShown());
    Run(0.2f);
    EXPECT_TRUE(panel->IsClaimShown());
    // A subscription still alive would react to this wood; a quest complete on entry must not keep
    // one.
    wallet->AddResource(Wood, 10, true, false);
    EXPECT_EQ(quests->CurrentQuest()->progressData.progress, 50) << "no subscription is left behind";

    // The levels are gained while the collect quest is still current, so the level quest is
    // already met when the claim below reaches it.
    for (int i = 0; i < 4; ++i) level->GainLevel();  // level index 4: shown level 5
    quests->ClaimReward();
    EXPECT_EQ(quests->CurrentQuestIndex(), 1);
    EXPECT_EQ(ProgressText(), "5/5");
    EXPECT_TRUE(quests->CurrentQuest()->IsCompleted());
}

// Presses the real button instead of calling ClaimReward, so the link from panel to manager is
// covered too. No frame runs between the press and the checks, which means a reward paid by an
// animation would be missed here.
TEST_F(QuestChainTest, AClaimIsCreditedWholeBeforeItIsMarkedSoASaveAtOnceHoldsBoth) {
    // The reward of 40 differs from the default 25, so the credit can only come from this quest's
    // own data.
    Start({Quest(1, QuestType::KillEnemies, 1, {Coin, 40}), Quest(2, QuestType::KillEnemies, 1)});
    auto& adapter = quests->GetGameObject().AddComponent<QuestManagerPDB>();
    adapter.Initialize();
    enemies->OnEnemyKilled.Raise(EEnemyType::Slimy);
    const int before = Held(Coin);
    engine::ui::Button* claim = panel->claimRewardButton.Get();
    ASSERT_NE(claim, nullptr);
    claim->OnClick().Raise();
    // Taken before a single frame of the panel's show has run.
    EXPECT_EQ(Held(Coin), before + 40);
    // Matches only the start of the record: both quest ids, then quest 1 with progress 1 and its
    // claim set. Together with the coin check above it shows that wallet and flag change in the
    // same call.
    EXPECT_NE(adapter.SaveAndGetSerializedData().find(R"("m_Keys":[1,2],"m_Values":[{"progress":1,"isRewardClaimed":true})"), std::string::npos)
        << adapter.SaveAndGetSerializedData();
    claim->OnClick().Raise();  // the next quest is not complete: a second press grants nothing
    // The button now belongs to quest 2, which stands at 0 of 1, so the total is still one reward
    // of 40.
    EXPECT_EQ(Held(Coin), before + 40);
    EXPECT_EQ(quests->Report().dump(), R"({"index":1,"progress":0,"target":1,"claimed":false})");
}

// The first half pans to a prop and checks that time is slowed and then restored; the second
// presses the same button for a quest that has nowhere to look.
TEST_F(QuestChainTest, ThePanHappensOnceAtATimeAtANearStopAndLeavesTimeAloneWithoutATarget) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.AddComponent<engine::Camera>();
    auto& rig = cameraObject.AddComponent<Zubaris::Utilities::CameraFollow>();
    rig.followDatas = {Zubaris::Utilities::FollowData{}};
    // The rig needs something to follow before a pan, so there is a place to leave and come back
    // to.
    rig.SetTarget(&engine::GameObject::Create("MidPoint").GetTransform(), true);
    auto& propObject = engine::GameObject::Create("Beacon");
    propObject.GetTransform().SetPosition({20, 0, 20});
    auto& prop = propObject.AddComponent<UnlockableProp>();
    prop.unlockByResource.Reset(&propObject.AddComponent<UnlockByResource>());
    QuestData unlock = Quest(1, QuestType::UnlockProp, 1);
    unlock.unlockableProp.Reset(&prop);
    // A hold of one second lets the 1.5 seconds run below reach the end of the pan.
    quests->panToObjectData.panTimer.frequency = 1.0f;
    Start({unlock, Quest(2, QuestType::UpgradeTeamToLevel, 9)});

    panel->questButton->OnClick().Raise();
    // The second press comes before the first pan has had a frame; it must not start another or
    // disturb the time scale that is restored later.
    panel->questButton->OnClick().Raise();
    runtime.Step();
    EXPECT_TRUE(quests->IsPanning());
    EXPECT_TRUE(rig.IsPanning());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0001f);
    // At a scale of 0.0001 these 1.5 seconds are only 0.00015 seconds of game time, so the pan can
    // end here only because it does not count in scaled time.
    Run(1.5f);
    EXPECT_FALSE(quests->IsPanning());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    // Completes the quest by hand, without the payment event, so that the claim is accepted.
    quests->CurrentQuest()->progressData.progress = 1;
    quests->ClaimReward();  // the level quest has no place to show
    // A value that is neither the pan's 0.0001 nor the normal 1 shows both a slowdown and a wrong
    // restore.
    engine::Time::SetTimeScale(0.5f);
    panel->questButton->OnClick().Raise();
    runtime.Step();
    EXPECT_FALSE(quests->IsPanning());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
}

// Two separate flags drive the pointer: one for a quest left alone for a while, one for a reward
// waiting to be claimed. Ending the first hint must not suppress the second.
TEST_F(QuestChainTest, TheHintPointerWaitsForItsDelayWhileNothingIsDoneAndShowsOnceAClaimAsksForIt) {
    QuestData idle = Quest(1, QuestType::KillEnemies, 1);
    idle.showWithHandPointerWhenNotCompletedForAWhile = true;
    idle.showWithHandPointerForClaimReward = true;
    quests->handPointerTimer = Timer(3.0f);
    Start({idle});
    // 2.8 seconds is just short of the three-second delay, and the 0.4 that follow bring it to
    // 3.2.
    Run(2.8f);
    EXPECT_FALSE(panel->Report()["hint"].get<bool>());
    Run(0.4f);
    EXPECT_TRUE(panel->Report()["hint"].get<bool>());
    panel->questButton->OnClick().Raise();  // pressing the quest button ends the hint for this quest
    EXPECT_FALSE(panel->Report()["hint"].get<bool>());
    // Longer than the whole delay, so a timer that had merely been restarted by the press would
    // bring the hint back.
    Run(5.0f);
    EXPECT_FALSE(panel->Report()["hint"].get<bool>());
    // The kill completes the quest, and the claim hint is expected in the same call, with no frame
    // and no delay.
    enemies->OnEnemyKilled.Raise(EEnemyType::Slimy);
    EXPECT_TRUE(panel->Report()["hint"].get<bool>());
}

TEST(QuestWording, PlaceholdersAreReplacedAsTextAndStrayBracesStay) {
    QuestTypeAsset asset;
    struct Case {
        const char* format;
        const char* expected;
    };
    // Only the exact placeholders are replaced and doubled braces are no escape: in "{amount}}
    // {{name}" the inner pairs become 20 and Wood, and the outer braces stay as text.
    for (Case c : {Case{"Collect {amount} {name}", "Collect 20 Wood"}, Case{"{amount}/{amount} {name}", "20/20 Wood"},
                   Case{"Build {name} {", "Build Wood {"}, Case{"{0} {amount}} {{name}", "{0} 20} {Wood"},
                   Case{"No placeholder", "No placeholder"}}) {
        asset.questTextFormat = c.format;
        EXPECT_EQ(asset.GetFormattedText(20, "Wood"), c.expected) << c.format;
    }
    asset.questTextFormat = "{name}";
    // Inserted text is not searched again. A replacement that started over from the beginning
    // would find its own output here and never finish.
    EXPECT_EQ(asset.GetFormattedText(1, "{name}"), "{name}") << "a name holding a placeholder is not replaced again";
}

// Loads the real content first, then feeds the reader small documents with one defect each and
// checks that the message names both the field and the source.
TEST(MainQuestContentTest, TheShippedChainLoadsAndBrokenEntriesNameTheirField) {
    MainQuestContent shipped;
    ASSERT_TRUE(MainQuestContent::Load(shipped));
    // A lower bound, so quests can be added to the content without touching this test.
    EXPECT_GE(shipped.quests.size(), 10u);
    EXPECT_EQ(shipped.quests.front().quest.questTypeData.questType, QuestType::KillEnemies);

    struct Case {
        const char* quests;
        const char* error;
    };
    // Each entry is sound apart from one thing, such as an id used twice, an unlock quest without
    // its prop or a reward of zero. The second string is the field that the first error has to
    // mention; an empty list is reported under "quests" itself.
    const Case cases[] = {
        {R"([{"questId": 1, "type": "defeat", "enemyType": "Slimy", "reward": {"type": "Coin", "amount": 5}},
             {"questId": 1, "type": "defeat", "enemyType": "Slimy", "reward": {"type": "Coin", "amount": 5}}])",
         "questId"},
        {R"([{"questId": 1, "type": "nope", "reward": {"type": "Coin", "amount": 5}}])", "type"},
        {R"([{"questId": 1, "type": "build", "reward": {"type": "Coin", "amount": 5}}])", "prop"},
        {R"([{"questId": 1, "type": "defeat", "enemyType": "Dragon", "reward": {"type": "Coin", "amount": 5}}])", "enemyType"},
        {R"([{"questId": 1, "type": "defeat", "enemyType": "Slimy", "requiredAmount": 0, "reward": {"type": "Coin", "amount": 5}}])",
         "requiredAmount"},
        {R"([{"questId": 1, "type": "defeat", "enemyType": "Slimy", "reward": {"type": "Coin", "amount": 0}}])", "amount"},
        {R"([])", "quests"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quests);
        // The wrapper defines just the types "defeat" and "build", so a quest can refer to those
        // by id and "nope" matches neither.
        engine::OrderedJson json = engine::OrderedJson::parse(
            std::string(R"({"questTypes": [{"id": "defeat", "questType": "KillEnemies", "questTextFormat": "Defeat {amount}"},
                                           {"id": "build", "questType": "UnlockProp", "questTextFormat": "Build {name}"}],
                            "quests": )") + c.quests + "}");
        MainQuestContent out;
        std::vector<std::string> errors;
        // The file name is only a label for the messages here, since the JSON is already parsed.
        EXPECT_FALSE(MainQuestContent::Read(json, "main_quests.json", out, errors));
        // Must stop the case on failure, because front() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find("main_quests.json"), std::string::npos) << errors.front();
    }
}

} // namespace

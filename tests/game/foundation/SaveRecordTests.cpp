/*
 * Each test builds one owner with its persistence adapter, feeds the adapter JSON through Load,
 * checks the owner's fields, and often compares SaveAndGetSerializedData with the exact text
 * expected. The fixture first makes a SaveManager load a small save, because a damaged record is
 * proved by the store keeping a copy of that loaded text. Damaged values inside a readable record
 * are left out or brought into range and Load still returns true; lists of unequal length make it
 * return false. Owners and adapters are components of game objects in the fixture's runtime, so
 * the tests hold plain pointers to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "meta/OnBoardSequenceManager.h"
#include "engine/core/Runtime.h"
#include "foundation/CollectableManager.h"
#include "foundation/SaveManager.h"
#include "heroes/save/CharacterRecruitmentMenuPDB.h"
#include "heroes/save/CharactersManagerPDB.h"
#include "world/save/CollectableStoragePDB.h"
#include "meta/save/DailyGiftsPDB.h"
#include "meta/save/DailyWeeklyQuestManagerPDB.h"
#include "combat/save/EnemyManagerPDB.h"
#include "foundation/save/MenuManagerPDB.h"
#include "foundation/UnlockableMenuButton.h"
#include "meta/save/MenuOnBoardingPDB.h"
#include "combat/save/OneTimeEnemySpawnerPDB.h"
#include "meta/save/QuestManagerPDB.h"
#include "foundation/save/ResourceManagerPDB.h"
#include "foundation/save/RewardedCounterPDB.h"
#include "world/save/TeleportManagerPDB.h"
#include "world/save/UnlockByResourcePDB.h"
#include "support/LogLines.h"
#include "support/SaveTestEnvironment.h"

namespace {

using testsupport::SaveTestEnvironment;

// Both hooks do nothing, so the guide test can set currentStep by hand or load it without running
// any step content.
class TestGuide : public MenuOnBoarding {
public:
    void OnStartStep(int) override {}
    void OnCompleted() override {}
};

class SaveRecordTest : public ::testing::Test {
protected:
    // Declared before the runtime, so it is constructed first and destroyed last: the environment
    // outlives every object of the runtime.
    SaveTestEnvironment env;
    engine::Runtime runtime;
    SaveManager* save = nullptr;
    // The save as the store holds it, read back in SetUp before the load. SaveWasKept compares
    // against this and not against the JSON literal.
    std::string storedText;

    // The records below are read from a save that the store loaded, so that damaged values can be kept.
    void SetUp() override {
        env.StoreSaveText(R"({"playedTime":1.0})");
        storedText = env.Store().GetString(SaveManager::SaveKey);
        save = &engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        // The pass phrase is set before Load, and both come before any adapter is made, so each
        // record in the tests is read with a loaded save behind it.
        save->SetPassPhrase(SaveTestEnvironment::PassPhrase);
        save->Load();
    }

    // Puts the owner on a new object first and the adapter beside it second, then initializes the
    // adapter at once, so a test can call Load or SetDefault without stepping a frame. The
    // returned pointers are not owning. Each call makes a new object, even when the name was used
    // before.
    template <class Owner, class Adapter>
    std::pair<Owner*, Adapter*> Make(const std::string& name) {
        auto& object = engine::GameObject::Create(name);
        Owner* owner = &object.AddComponent<Owner>();
        Adapter* adapter = &object.AddComponent<Adapter>();
        adapter->Initialize();
        return {owner, adapter};
    }
    // True once the store has kept a copy of the save loaded in SetUp. It does not tell which Load
    // caused the copy, so a test with several loads learns only that one of them found damage,
    // unless it also checks for false beforehand.
    bool SaveWasKept() { return env.LastKeptCopy() == storedText; }
};

// The stored countdown is 600 seconds. After 250 seconds away 350 remain; after 7200 it stops at 0
// instead of going negative; with the clock set back an hour it stays 600 instead of growing to
// 4200.
TEST_F(SaveRecordTest, PubCountdownRunsOnByTheTimeAwayButNeverGrows) {
    struct Case {
        double secondsAway;
        float expected;
    };
    for (Case c : {Case{250, 350}, Case{7200, 0}, Case{-3600, 600}}) {
        SCOPED_TRACE(c.secondsAway);
        auto [menu, adapter] = Make<CharacterRecruitmentMenu, CharacterRecruitmentMenuPDB>("Pub");
        // The saved date must be stamped before the clock moves, since the time away is the
        // difference between the two. It is stamped again in each pass because the clock stays
        // where the previous pass left it.
        save->state.savedDate = env.Now().ToPacked();
        env.SetNow(env.Now().AddSeconds(c.secondsAway));
        ASSERT_TRUE(adapter->Load(R"({"cards":[],"bonusProgress":4,"heroSwitchTimer":600})"));
        EXPECT_FLOAT_EQ(menu->HeroSwitchRemainingTime(), c.expected);
        EXPECT_EQ(menu->bonus, 4);
    }
}

TEST_F(SaveRecordTest, PubCardsLoadTheOverlapAndUnknownHeroesShowTheirBacks) {
    auto [menu, adapter] = Make<CharacterRecruitmentMenu, CharacterRecruitmentMenuPDB>("Pub");
    for (int i = 0; i < 4; ++i) {
        auto& card = engine::GameObject::Create("Card", &menu->GetTransform()).AddComponent<CharacterPubCard>();
        // The backs are created inactive, so finding them active after SetDefault proves that the
        // defaults turned them on.
        card.cardBack.Reset(&engine::GameObject::Create("Back", &card.GetTransform(), false));
        menu->cards.emplace_back(&card);
    }
    adapter->SetDefault();
    for (auto& card : menu->cards) EXPECT_TRUE(card->cardBack->ActiveSelf());
    // Saved date and clock are equal here, so no time counts as away and the timer of 10 is
    // written back unchanged as 10.0 below.
    save->state.savedDate = env.Now().ToPacked();

    // Three stored cards meet four card objects: a good one, one with an unknown hero, and one
    // with a negative amount. Each is judged by itself, so the bad second card does not stop the
    // third from loading.
    ASSERT_TRUE(adapter->Load(R"({"cards":[{"character":5,"characterCurrencyAmount":3},)"
                              R"({"character":99,"characterCurrencyAmount":3},{"character":2,"characterCurrencyAmount":-8}],)"
                              R"("bonusProgress":-2,"heroSwitchTimer":10})"));
    EXPECT_EQ(menu->cards[0]->currentCardData.character, 5);
    EXPECT_EQ(menu->cards[0]->multiplier, 1);
    EXPECT_FALSE(menu->cards[0]->cardBack->ActiveSelf());
    EXPECT_TRUE(menu->cards[1]->cardBack->ActiveSelf());   // hero type 99 does not exist
    EXPECT_EQ(menu->cards[2]->currentCardData.characterCurrencyAmount, 0);
    EXPECT_TRUE(menu->cards[3]->cardBack->ActiveSelf());   // the stored deal had only three cards
    EXPECT_EQ(menu->bonus, 0);
    EXPECT_TRUE(SaveWasKept());

    // The new record has an entry for each of the four card objects, not for the three that were
    // loaded. Cards showing their backs are written as character 0 with amount 0, and the
    // corrected zeros replace the stored -8 and -2.
    EXPECT_EQ(adapter->SaveAndGetSerializedData(),
              R"({"cards":[{"character":5,"characterCurrencyAmount":3},{"character":0,"characterCurrencyAmount":0},)"
              R"({"character":2,"characterCurrencyAmount":0},{"character":0,"characterCurrencyAmount":0}],)"
              R"("bonusProgress":0,"heroSwitchTimer":10.0})");
}

// A guide interrupted at a step that can't be saved is stored at the nearest earlier step that
// can, so that loading never starts in the middle of such a run.
TEST_F(SaveRecordTest, GuideResumesAtTheLastSaveableStep) {
    struct Case {
        std::vector<int> nonSaveable;
        int interruptedAt;
        int stored;
    };
    // With steps 3 and 4 non-saveable, 4 goes back past 3 to 2, while 5 is stored as it is. With 1
    // and 2 non-saveable, 2 goes back to 0. The value 6 is one past the last of six steps, so it
    // has no flag of its own and is stored unchanged even though step 5 is non-saveable.
    const Case cases[] = {{{3, 4}, 4, 2}, {{3, 4}, 5, 5}, {{1, 2}, 2, 0}, {{1, 2}, 0, 0}, {{5}, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interruptedAt);
        auto [guide, adapter] = Make<TestGuide, MenuOnBoardingPDB>("Guide");
        guide->steps.resize(6);
        for (int step : c.nonSaveable) guide->steps[static_cast<std::size_t>(step)].isNonSaveableStep = true;
        guide->currentStep = c.interruptedAt;
        EXPECT_EQ(adapter->SaveAndGetSerializedData(), "{\"currentStep\":" + std::to_string(c.stored) + "}");
    }
    auto [guide, adapter] = Make<TestGuide, MenuOnBoardingPDB>("Guide");
    guide->steps.resize(6);
    ASSERT_TRUE(adapter->Load(R"({"currentStep":3})"));
    EXPECT_EQ(guide->currentStep, 3);
    // A step beyond the end is limited to the step count, 6, and not to the last index, 5. It also
    // counts as damage, which the check for the kept copy shows.
    ASSERT_TRUE(adapter->Load(R"({"currentStep":99})"));
    EXPECT_EQ(guide->currentStep, 6);
    EXPECT_TRUE(SaveWasKept());
}

// The position counts only together with isSet. A record with a position but isSet false, and an
// empty record, both load successfully and leave the portal unset.
TEST_F(SaveRecordTest, TownPortalIsPlacedAgainOnlyWhenItWasSet) {
    auto [teleport, adapter] = Make<TeleportManager, TeleportManagerPDB>("Teleport");
    EXPECT_EQ(adapter->SaveAndGetSerializedData(),
              R"({"portalData":{"isSet":false,"setPosition":{"x":0.0,"y":0.0,"z":0.0}}})");
    ASSERT_TRUE(adapter->Load(R"({"portalData":{"isSet":false,"setPosition":{"x":4,"y":0,"z":2}}})"));
    ASSERT_TRUE(adapter->Load(R"({})"));
    EXPECT_FALSE(teleport->portalData.isSet);
    ASSERT_TRUE(adapter->Load(R"({"portalData":{"isSet":true,"setPosition":{"x":1.5,"y":0,"z":-2}}})"));
    EXPECT_TRUE(teleport->portalData.isSet);
    EXPECT_EQ(teleport->portalData.setPosition, engine::Vector3(1.5f, 0.0f, -2.0f));
}

// The stored flag drives the component's enabled state in reverse: a killed pack comes back
// disabled, a living one stays enabled. Saving afterwards must give the same flag again, so
// loading does not use it up.
TEST_F(SaveRecordTest, OnlyAClearedOneTimePackIsSwitchedOff) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed);
        auto [spawner, adapter] = Make<OneTimeEnemySpawner, OneTimeEnemySpawnerPDB>("Pack");
        ASSERT_TRUE(adapter->Load(killed ? R"({"isEverythingKilled":true})" : R"({"isEverythingKilled":false})"));
        EXPECT_EQ(spawner->isEveryoneKilled, killed);
        EXPECT_EQ(spawner->IsEnabled(), !killed);
        EXPECT_EQ(adapter->SaveAndGetSerializedData(), killed ? R"({"isEverythingKilled":true})" : R"({"isEverythingKilled":false})");
    }
}

TEST_F(SaveRecordTest, KillCountsSkipKindsThatDoNotExist) {
    auto [enemies, adapter] = Make<EnemyManager, EnemyManagerPDB>("Enemies");
    // Only these two kinds have an entry, and they are written under keys 0 and 1010. Loaded
    // counts go to the entry whose kind matches the key, not to the entry at the same position.
    enemies->enemyDatas = {EnemyTypeData{EEnemyType::Droid, "Droid", {}}, EnemyTypeData{EEnemyType::Frog_Boss, "Frog", {}}};
    ASSERT_TRUE(adapter->Load(R"({"enemyTypeSaveDatas":{"m_Keys":[0,1010,5,10],"m_Values":[{"killCount":12},)"
                              R"({"killCount":-4},{"killCount":3},{"killCount":9}]}})"));
    EXPECT_EQ(enemies->enemyDatas[0].savedData.killCount, 12);
    EXPECT_EQ(enemies->enemyDatas[1].savedData.killCount, 0);
    EXPECT_TRUE(SaveWasKept());  // kind 5 is not an enemy kind
    // The record is built from the entries in enemyDatas, so keys 5 and 10 from the loaded text
    // are gone, and the count of -4 is now 0.
    EXPECT_EQ(adapter->SaveAndGetSerializedData(),
              R"({"enemyTypeSaveDatas":{"m_Keys":[0,1010],"m_Values":[{"killCount":12},{"killCount":0}]}})");
    // Two keys with one value can't be paired up, so the whole record is refused, unlike a single
    // bad key or count, which is only skipped or corrected.
    EXPECT_FALSE(adapter->Load(R"({"enemyTypeSaveDatas":{"m_Keys":[0,1010],"m_Values":[{"killCount":1}]}})"));
}

TEST_F(SaveRecordTest, RosterRecordRestoresDefinitionsPartyAndFlagsWithinRange) {
    auto [roster, adapter] = Make<CharactersManager, CharactersManagerPDB>("Roster");
    // The flags and upgrade levels in the roster's record live in these two other managers, so
    // both must be connected before the adapter sets defaults, saves or loads.
    roster->statManager.Reset(&roster->GetGameObject().AddComponent<CharactersStatsManager>());
    roster->onBoardSequenceManager.Reset(&engine::GameObject::Create("OnBoard").AddComponent<OnBoardSequenceManager>());
    for (ECharacterType type : {ECharacterType::SpaceSoldier, ECharacterType::Archer}) {
        CharacterData data;
        data.characterType = type;
        roster->characterDatas.push_back(data);
    }
    adapter->SetDefault();
    // The defaults write seven empty party slots as -1, and -1 for the leader as well. The map
    // keys are the hero types of the two definitions, 0 and 19.
    EXPECT_EQ(adapter->SaveAndGetSerializedData(),
              R"({"characterDatas":{"m_Keys":[0,19],"m_Values":[{"ownedLevel":0,"ownedCharacterCurrency":0},)"
              R"({"ownedLevel":0,"ownedCharacterCurrency":0}]},"chosenCharacters":[-1,-1,-1,-1,-1,-1,-1],)"
              R"("leaderIndex":-1,"unlockedStatUpgrades":0,"unlockedMainUpgrades":0,)"
              R"("isOnBoardingSequenceFinished":false,"isStoryIntroWatched":false})");

    ASSERT_TRUE(adapter->Load(
        R"({"characterDatas":{"m_Keys":[19,3,40],"m_Values":[{"ownedLevel":4,"ownedCharacterCurrency":-1},)"
        R"({"ownedLevel":9,"ownedCharacterCurrency":9},{"ownedLevel":1,"ownedCharacterCurrency":1}]},)"
        R"("chosenCharacters":[19,0,99],"leaderIndex":12,"unlockedStatUpgrades":2,"unlockedMainUpgrades":-3,)"
        R"("isOnBoardingSequenceFinished":true,"isStoryIntroWatched":true})"));
    // Key 19 comes first in the stored text but belongs to the second definition, the Archer, so
    // heroes are matched by type and not by position. The level 4 is kept and the currency of -1
    // becomes 0.
    EXPECT_EQ(roster->characterDatas[1].savedData, CharacterSavedData(4, 0));
    EXPECT_EQ(roster->characterDatas[0].savedData, CharacterSavedData(0, 0));  // hero 3 is not defined here
    // This roster has no party stats (no unlocked slot) and no unit templates, so no saved hero takes a slot;
    // the roster's own tests cover how saved slots are checked and spawned.
    for (ECharacterType slot : roster->characterSlots) EXPECT_EQ(slot, ECharacterType::None);
    // The stored leader index of 12 lies outside the seven slots, and no slot is filled, so the
    // roster has no leader.
    EXPECT_EQ(roster->GetCurrentLeaderIndex(), -1);
    EXPECT_EQ(roster->statManager->statUpgradedLevel, 2);
    EXPECT_EQ(roster->statManager->mainUpgradedLevel, 0);
    EXPECT_TRUE(roster->onBoardSequenceManager->onBoardSequenceFinished);
    EXPECT_TRUE(SaveWasKept());
}

TEST_F(SaveRecordTest, WalletAndCostListsLeaveOutUnknownTypes) {
    // The catalogue has to exist before the wallet's defaults are set, because the start amounts
    // come from it. Only type 3, the coin, starts above zero, with 150.
    auto& catalogue = engine::GameObject::Create("Catalogue").AddComponent<CollectableManager>();
    for (int i = 0; i < CollectableTypeCount; ++i) {
        CollectableData data;
        data.collectableType = static_cast<CollectableType>(i);
        data.startAmount = i == 3 ? 150 : 0;
        catalogue.collectableDatas.push_back(data);
    }
    auto [wallet, walletAdapter] = Make<ResourceManager, ResourceManagerPDB>("Wallet");
    walletAdapter->SetDefault();
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Coin), 150);
    ASSERT_TRUE(walletAdapter->Load(R"({"currentResources":[{"collectableType":9,"amount":5},)"
                                    R"({"collectableType":3,"amount":-50},{"collectableType":2,"amount":4}]})"));
    // The stored -50 is not turned into 0: the coins stay at their start amount of 150, while the
    // valid entry for meat is still taken.
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Coin), 150);
    EXPECT_EQ(wallet->GetResourceAmount(CollectableType::Meat), 4);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the text without fixing the entries after it.
    EXPECT_EQ(walletAdapter->SaveAndGetSerializedData().rfind(R"({"currentResources":[{"collectableType":0,"amount":0},)", 0), 0u);

    auto [cost, costAdapter] = Make<UnlockByResource, UnlockByResourcePDB>("Lock");
    cost->neededResources = {{CollectableType::Wood, 30}, {CollectableType::Coin, 10}};
    costAdapter->SetDefault();
    EXPECT_TRUE(cost->IsInitialized());
    // The defaults leave the configured cost alone. A load replaces the whole list instead of
    // merging: wood 30 and coin 10 give way to the one valid stored pair, coin 4, and the pair
    // with type -1 is dropped.
    EXPECT_EQ(cost->neededResources.size(), 2u);
    ASSERT_TRUE(costAdapter->Load(R"({"resources":[{"collectableType":3,"amount":4},{"collectableType":-1,"amount":4}]})"));
    EXPECT_EQ(cost->neededResources, (std::vector<ResourceAmountPair>{{CollectableType::Coin, 4}}));
    EXPECT_EQ(costAdapter->SaveAndGetSerializedData(), R"({"resources":[{"collectableType":3,"amount":4}]})");
    EXPECT_TRUE(SaveWasKept());
}

// Six owners are given values that differ from their defaults, saved, reset and loaded again.
// Undamaged texts must bring the values back without a copy of the save being kept.
TEST_F(SaveRecordTest, PlainOwnersRoundTripTheirRecords) {
    auto [storage, storageAdapter] = Make<CollectableStorageManager, CollectableStoragePDB>("Storage");
    storage->currentRewardedIncreaseCount = 3;
    auto [gifts, giftsAdapter] = Make<DailyGiftsManager, DailyGiftsPDB>("Gifts");
    gifts->isUnlocked = true;
    gifts->lastTriggeredTime = env.Now().ToPacked();
    auto [menus, menusAdapter] = Make<MenuManager, MenuManagerPDB>("Menus");
    auto& mapButton = menus->GetGameObject().AddComponent<UnlockableMenuButton>();
    auto& shopButton = menus->GetGameObject().AddComponent<UnlockableMenuButton>();
    menus->mapButton.Reset(&mapButton);
    menus->shopButton.Reset(&shopButton);
    mapButton.Unlock();
    auto [quests, questsAdapter] = Make<QuestManager, QuestManagerPDB>("Quests");
    quests->quests.resize(2);
    quests->quests[0].questId = 1;
    quests->quests[0].progressData = {5, true};
    quests->quests[1].questId = 2;
    auto [counter, counterAdapter] = Make<RewardedCounterDataController, RewardedCounterPDB>("Counter");
    counter->usedCount = 2;
    counter->countStartTime = env.Now();
    auto [daily, dailyAdapter] = Make<DailyWeeklyQuestsManager, DailyWeeklyQuestManagerPDB>("Daily");
    daily->isUnlocked = true;
    daily->dailyQuests.quests = {DailyWeeklyQuest{7, 3, {2, false}}};
    daily->dailyQuests.rewards = {DailyWeeklyReward{10, true}};

    // All six texts are taken before anything is reset. The list keeps the order of the adapters,
    // so index 2 is the menu manager and index 5 the daily quests.
    std::vector<std::pair<PersistentDataBehaviourAbstract*, std::string>> saved;
    for (PersistentDataBehaviourAbstract* adapter : std::initializer_list<PersistentDataBehaviourAbstract*>{
             storageAdapter, giftsAdapter, menusAdapter, questsAdapter, counterAdapter, dailyAdapter})
        saved.emplace_back(adapter, adapter->SaveAndGetSerializedData());
    EXPECT_EQ(saved[2].second, R"({"heroSelectButtonUnlocked":false,"heroManagementButtonUnlocked":false,)"
                               R"("dailyWeeklyButtonUnlocked":false,"mapButtonUnlocked":true,"shopButtonUnlocked":false})");
    // Only progress is stored, not definitions. Quest 7 appears as the key with its current step
    // of 2, but its second number, 3, is not written, and of the reward {10, true} only the flag
    // is.
    EXPECT_EQ(saved[5].second,
              R"({"dailyQuestsData":{"questData":{"m_Keys":[7],"m_Values":[{"currentStep":2,"isClaimed":false}]},)"
              "\"lastTriggeredTime\":0,\"currentCurrency\":0,\"isRewardClaimeds\":[true]},"
              R"("weeklyQuestsData":{"questData":{"m_Keys":[],"m_Values":[]},"lastTriggeredTime":0,"currentCurrency":0,)"
              R"("isRewardClaimeds":[]},"isUnlocked":true})");

    // Defaults first, then the saved texts bring everything back.
    quests->quests[0].progressData = {};
    for (auto& [adapter, text] : saved) adapter->SetDefault();
    EXPECT_EQ(storage->currentRewardedIncreaseCount, 0);
    EXPECT_FALSE(mapButton.isShown);
    EXPECT_EQ(quests->CurrentQuestIndex(), 0);
    EXPECT_TRUE(counter->countStartTime.IsZero());
    // Cleared after the defaults, so the step of 2 found later can come only from the loaded text.
    daily->dailyQuests.quests[0].savedData = {};
    for (auto& [adapter, text] : saved) ASSERT_TRUE(adapter->Load(text));
    EXPECT_EQ(storage->currentRewardedIncreaseCount, 3);
    EXPECT_EQ(gifts->lastTriggeredTime, env.Now().ToPacked());
    EXPECT_TRUE(mapButton.isUnlocked);
    EXPECT_FALSE(shopButton.isShown);
    EXPECT_TRUE(quests->quests[0].progressData.isRewardClaimed);
    EXPECT_EQ(quests->CurrentQuestIndex(), 1) << "the load chose again: quest 1 is claimed";
    EXPECT_EQ(counter->usedCount, 2);
    EXPECT_EQ(counter->countStartTime, env.Now());
    EXPECT_EQ(daily->dailyQuests.quests[0].savedData.currentStep, 2);
    // Checked before the damaged record below, so the kept copy found at the end must come from
    // that last load.
    EXPECT_FALSE(SaveWasKept());

    // More milestone flags than milestones, negative counts: nothing past the end is touched.
    ASSERT_TRUE(dailyAdapter->Load(R"({"dailyQuestsData":{"isRewardClaimeds":[false,true,true],"currentCurrency":-4}})"));
    EXPECT_FALSE(daily->dailyQuests.rewards[0].isClaimed);
    EXPECT_EQ(daily->dailyQuests.currentCurrency, 0);
    EXPECT_TRUE(SaveWasKept());
}

} // namespace

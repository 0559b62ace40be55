// The roster and the party: new games and saved parties, removal, auto-assign, death, respawn, game over,
// recruitment and the party-wide modifiers.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "foundation/Ads.h"
#include "foundation/MenuManager.h"
#include "heroes/save/CharactersManagerPDB.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterRespawnCooldown.h"
#include "heroes/CharacterStatsController.h"
#include "support/LogLines.h"
#include "HeroTestScene.h"

namespace {

using herotest::HeroSceneTest;
using herotest::SceneOptions;
using ET = ECharacterType;
using Kelvo::StatsController::StatModifierType;
using Kelvo::StatsController::StatType;
// Marks an empty slot. In the saved text it is written as -1, as the expected chosenCharacters
// string further down shows.
constexpr ET None = ET::None;

// Every slot starts as None and the given heroes overwrite the front, so a short list leaves the
// rest empty: two heroes give two filled slots and None behind them. The list must not be longer
// than the slot array, because std::copy does not check the room.
CharactersManager::Slots SlotsOf(std::initializer_list<ET> first) {
    CharactersManager::Slots slots;
    slots.fill(None);
    std::copy(first.begin(), first.end(), slots.begin());
    return slots;
}

// The tests drive the scene in a fixed order: Build first, because it sets up the roster they use,
// then Own, then Start with a saved record. Owning has to come before starting, since loading
// empties the slots of heroes that are not owned. Step then lets scene time pass.
class RosterTest : public HeroSceneTest {};

TEST_F(RosterTest, ANewGameFieldsTheDefaultHeroesAtLevelOneWithTheFirstLeading) {
    Build();
    // Both flags start opposite to the expected values, so the checks can only pass if the
    // listener really ran and was handed false.
    bool onBoardingAsked = false, introWatched = true;
    roster->OnBoardingSequenceRequested.Subscribe([&](bool watched) {
        onBoardingAsked = true;
        introWatched = watched;
    });
    // The on-boarding request is raised during this call, so the subscription above has to be in
    // place before it.
    StartNewGame();
    EXPECT_EQ(roster->CharacterSlots(), SlotsOf({ET::SpaceSoldier, ET::Archer}));
    EXPECT_EQ(roster->GetCharacterDataFromType(ET::SpaceSoldier)->savedData.ownedLevel, 1);
    EXPECT_EQ(roster->GetCharacterDataFromType(ET::Archer)->savedData.ownedLevel, 1);
    ASSERT_NE(roster->Leader(), nullptr);
    EXPECT_EQ(roster->Leader()->CharacterType, ET::SpaceSoldier);
    EXPECT_EQ(roster->GetCurrentLeaderIndex(), 0);
    EXPECT_EQ(roster->OwnedCharacters(), (std::vector<ET>{ET::SpaceSoldier, ET::Archer}));
    EXPECT_TRUE(onBoardingAsked);
    EXPECT_FALSE(introWatched);
    EXPECT_FALSE(onBoard->onBoardSequenceFinished);
    EXPECT_EQ(world->navigationBuilds, 1);
    EXPECT_TRUE(interaction->IsChecking());  // the start-up behaves as a lifted finger
    // The squad stands on its gathering ring around the start point.
    Step(0.1f);
    for (Character* hero : Party()) EXPECT_LE(engine::Vector3::Distance(hero->GetTransform().Position(), {0, 0, 0}), 1.7f);
}

// With four slots unlocked, indices 0 to 3 may hold heroes. Welder in slot 5 and Scientist in slot
// 6 are dropped, while the empty slot 3 stays empty and nobody moves up into it. All five heroes
// are owned, so the lock is the only reason for the two to go.
TEST_F(RosterTest, SavedSlotsAtOrBeyondTheUnlockedCountStayEmptyAndAreSavedSo) {
    SceneOptions options;
    options.unlockedSlots = 4;
    Build(options);
    Own({ET::SpaceSoldier, ET::Archer, ET::LogerLuke, ET::Welder, ET::Scientist});
    Start(Record({ET::SpaceSoldier, ET::Archer, ET::LogerLuke, None, None, ET::Welder, ET::Scientist}, 0));
    EXPECT_EQ(roster->CharacterSlots(), SlotsOf({ET::SpaceSoldier, ET::Archer, ET::LogerLuke}));
    EXPECT_EQ(Party().size(), 3u);
    EXPECT_EQ(world->townEntries, 1);  // a finished first run starts in the first town

    auto& adapter = roster->GetGameObject().AddComponent<CharactersManagerPDB>();
    adapter.Initialize();
    std::string saved = adapter.SaveAndGetSerializedData();
    // 0, 19 and 1 are the saved values of the three heroes that stayed. The last two entries are
    // -1 although the loaded record named heroes there, so the dropped heroes do not return with
    // the next load. Only this fragment is compared, which leaves the other saved fields free to
    // change.
    EXPECT_NE(saved.find(R"("chosenCharacters":[0,19,1,-1,-1,-1,-1],"leaderIndex":0)"), std::string::npos) << saved;
}

struct SavedPartyCase {
    const char* name;
    std::vector<ET> slots;
    // Index into the slots as they were saved, before the check empties any of them; -1 means that
    // no leader was saved.
    int leaderIndex;
    CharactersManager::Slots expected;
    ET leader;
    bool saveKept;  // the check changed something: the stored save is kept aside
};

// An entry that fails the check becomes None in place and later heroes keep their slots: in
// "duplicate" the second Archer goes and SpaceSoldier stays in slot 2. A leader index that names
// no hero falls back to the first filled slot, so in "leader in an empty slot" index 0 becomes the
// Archer in slot 1. If no hero is left, as with the unowned ZezoRaza, the default pair is fielded.
TEST_F(RosterTest, SavedPartiesAreCheckedAndAlwaysHaveALeader) {
    const SavedPartyCase cases[] = {
        {"valid", {ET::Archer, ET::SpaceSoldier}, 1, SlotsOf({ET::Archer, ET::SpaceSoldier}), ET::SpaceSoldier, false},
        {"duplicate", {ET::Archer, ET::Archer, ET::SpaceSoldier}, 0, SlotsOf({ET::Archer, None, ET::SpaceSoldier}),
         ET::Archer, true},
        {"not owned", {ET::SpaceSoldier, ET::ZezoRaza}, 0, SlotsOf({ET::SpaceSoldier}), ET::SpaceSoldier, true},
        {"leader in an empty slot", {None, ET::Archer, ET::SpaceSoldier}, 0, SlotsOf({None, ET::Archer, ET::SpaceSoldier}),
         ET::Archer, true},
        {"no leader", {ET::SpaceSoldier, ET::Archer}, -1, SlotsOf({ET::SpaceSoldier, ET::Archer}), ET::SpaceSoldier, true},
        {"nothing placeable", {ET::ZezoRaza}, 0, SlotsOf({ET::SpaceSoldier, ET::Archer}), ET::SpaceSoldier, true},
    };
    for (const SavedPartyCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime fresh;  // each case in its own scene
        Build();
        Own({ET::SpaceSoldier, ET::Archer});
        // Created after the scene is built and the heroes are owned, so that only what loading
        // logs is counted.
        testsupport::LogLines log;
        Start(Record(c.slots, c.leaderIndex));
        EXPECT_EQ(roster->CharacterSlots(), c.expected);
        ASSERT_NE(roster->Leader(), nullptr);
        EXPECT_EQ(roster->Leader()->CharacterType, c.leader);
        // The log tells whether the check stepped in: a changed party must log at least one
        // problem, and the valid one must log none.
        EXPECT_EQ(log.Problems() > 0, c.saveKept) << log.All();
    }
}

TEST_F(RosterTest, RemovingTheLeaderHandsTheLeadToTheFirstRemainingHeroWhereTheLeaderStood) {
    Build();
    Own({ET::SpaceSoldier, ET::Archer, ET::LogerLuke});
    Start(Record({ET::SpaceSoldier, ET::Archer, ET::LogerLuke}, 1));
    Character* archer = Hero(ET::Archer);
    ASSERT_EQ(roster->Leader(), archer);
    // Some time passes before the position is taken, so that the squad has had frames to move in
    // and the new leader is compared with where the Archer really stood.
    Step(0.2f);
    engine::Vector3 stood = archer->GetTransform().Position();
    std::vector<ET> removed;
    roster->CharacterRemovedFromParty.Subscribe([&](ET type) { removed.push_back(type); });

    // A handle reads as null once its unit is destroyed, while the raw archer pointer would dangle
    // and could not be tested.
    engine::Handle<Character> gone(archer);
    roster->RemoveFromParty(1);
    // The freed slot stays empty between the other two; the heroes behind it are not shifted
    // forward.
    EXPECT_EQ(roster->CharacterSlots(), SlotsOf({ET::SpaceSoldier, None, ET::LogerLuke}));
    ASSERT_EQ(roster->Leader(), Hero(ET::SpaceSoldier));
    EXPECT_LT(engine::Vector3::Distance(roster->Leader()->GetTransform().Position(), stood), 0.3f);
    EXPECT_EQ(roster->GetCurrentLeaderIndex(), 0);
    // Removed units are destroyed at the end of a frame, so a frame has to run before the handle
    // can read null.
    Step(0.02f);
    EXPECT_EQ(gone.Get(), nullptr);

    roster->RemoveFromParty(ET::LogerLuke);
    roster->RemoveFromParty(ET::SpaceSoldier);  // the last hero stays
    roster->RemoveFromParty(ET::Welder);        // not in the party: nothing
    EXPECT_EQ(roster->CharacterSlots(), SlotsOf({ET::SpaceSoldier}));
    // Only the two removals that took place are announced. The refused ones, for the last hero and
    // for a hero outside the party, raise no event.
    EXPECT_EQ(removed, (std::vector<ET>{ET::Archer, ET::LogerLuke}));
}

// The first case owns eight heroes for five slots, so the three weakest are left out. The second
// owns three for five slots, so all are fielded and the remaining slots stay empty.
TEST_F(RosterTest, AutoAssignFieldsTheStrongestOwnedHeroesWithTheStrongestLeading) {
    struct Case {
        int unlocked;
        std::vector<ET> owned;
    };
    const Case cases[] = {
        {5, {ET::SpaceSoldier, ET::Archer, ET::LogerLuke, ET::Welder, ET::LeoStarwalker, ET::HoloKnight, ET::Scientist,
             ET::ZezoRaza}},
        {5, {ET::SpaceSoldier, ET::Archer, ET::HumanoidRobot}},
    };
    for (const Case& c : cases) {
        engine::Runtime fresh;
        SceneOptions options;
        options.unlockedSlots = c.unlocked;
        Build(options);
        for (ET type : c.owned) Own({type});
        // The party starts with SpaceSoldier alone, so auto-assign has to bring in the other
        // heroes itself.
        Start(Record({ET::SpaceSoldier}, 0));
        std::vector<ET> byCp = c.owned;
        // The expected party is worked out here from the combat points, strongest first. The sort
        // is stable, so heroes with equal points keep their order in the owned list.
        std::stable_sort(byCp.begin(), byCp.end(), [this](ET a, ET b) {
            return roster->GetCharacterDataFromType(a)->GetCombatPoints() > roster->GetCharacterDataFromType(b)->GetCombatPoints();
        });
        // The smaller count wins: min(8, 5) keeps five heroes in the first case and min(3, 5)
        // keeps all three in the second.
        byCp.resize(std::min<size_t>(byCp.size(), static_cast<size_t>(c.unlocked)));

        // Listeners of each added hero never see a leader whose unit is gone.
        bool staleLeader = false;
        // The flag is gathered with |= over all additions, so one bad moment halfway through is
        // not hidden by a correct end state. Having no leader at all is accepted while the party
        // is being rebuilt.
        roster->CharacterAddedToParty.Subscribe([&](ET) {
            Character* leader = roster->Leader();
            std::vector<Character*> party = Party();
            staleLeader |= leader != nullptr && std::find(party.begin(), party.end(), leader) == party.end();
        });
        // From inside a frame, as the party screen's button does: destroyed units linger until its end.
        engine::DelayedCall::After(0.0f, [this] { roster->AutoAssign(); }, true);
        // The zero-delay call runs within this frame, so the checks below have to come after it.
        fresh.Step();
        EXPECT_FALSE(staleLeader);
        // Filled by hand because SlotsOf takes a braced list, while the number of heroes here is
        // known only at run time.
        CharactersManager::Slots expected;
        expected.fill(None);
        std::copy(byCp.begin(), byCp.end(), expected.begin());
        EXPECT_EQ(roster->CharacterSlots(), expected);
        EXPECT_EQ(Party().size(), byCp.size());
        ASSERT_NE(roster->Leader(), nullptr);
        EXPECT_EQ(roster->Leader()->CharacterType, byCp.front());
        int cp = 0;
        for (ET type : byCp) cp += roster->GetCharacterDataFromType(type)->GetCombatPoints();
        // The total covers the fielded heroes only; those left out for lack of a slot add nothing.
        EXPECT_EQ(roster->CurrentTotalCP(), cp);
    }
}

TEST_F(RosterTest, ASavedLevelOfTheIntRangesEndLoadsAsTheHighestLevelAndTotalsSaturate) {
    Build();
    auto& adapter = roster->GetGameObject().AddComponent<CharactersManagerPDB>();
    adapter.Initialize();
    testsupport::LogLines log;
    const std::string huge = std::to_string(std::numeric_limits<int>::max());
    // The keys and values are parallel lists: key 0, SpaceSoldier, gets the first value and key
    // 19, Archer, the second. Both levels are 2147483647, but only SpaceSoldier also has that many
    // cards, which the recruiting check at the end relies on.
    ASSERT_TRUE(adapter.Load(R"({"characterDatas":{"m_Keys":[0,19],"m_Values":[{"ownedLevel":)" + huge +
                             R"(,"ownedCharacterCurrency":)" + huge + R"(},{"ownedLevel":)" + huge +
                             R"(,"ownedCharacterCurrency":0}]},"chosenCharacters":[0,19,-1,-1,-1,-1,-1],"leaderIndex":0,)"
                             R"("isOnBoardingSequenceFinished":true,"isStoryIntroWatched":true})"));
    CharacterData* soldier = roster->GetCharacterDataFromType(ET::SpaceSoldier);
    EXPECT_EQ(soldier->savedData.ownedLevel, CharacterData::MaxLevel);
    // The log must name the value that was found in the save, not just the level it was lowered
    // to.
    EXPECT_TRUE(log.Contains("ownedLevel was " + huge)) << log.All();
    EXPECT_EQ(Party().size(), 2u);
    // With both heroes at the top level, a sum that wrapped past the int range could turn
    // negative.
    EXPECT_GT(roster->CurrentTotalCP(), 0);
    // There is no level above the highest, yet the preview for the next one must not show fewer
    // points than the hero has now.
    EXPECT_GE(soldier->GetCombatPointsForNextLevel(), soldier->GetCombatPoints());
    // At the top no level is bought, whatever the cards; recruiting more cards holds at the int range's end.
    soldier->IncreaseLevel();
    EXPECT_EQ(soldier->savedData.ownedLevel, CharacterData::MaxLevel);
    // The hero already holds 2147483647 cards, so adding ten would overflow a plain int sum; the
    // count has to stay where it is.
    roster->Recruit(*soldier, 10, false);
    EXPECT_EQ(soldier->savedData.ownedCharacterCurrency, std::numeric_limits<int>::max());
}

TEST_F(RosterTest, TheGameIsOverOnlyWhenTheWholePartyIsDeadAndEachDeathCountsOnce) {
    Build();
    Own({ET::SpaceSoldier, ET::Archer, ET::LogerLuke});
    Start(Record({ET::SpaceSoldier, ET::Archer, ET::LogerLuke}, 0));
    int defeats = 0;
    roster->PartyDefeated.Subscribe([&] { ++defeats; });
    // Counts interstitials and ignores the other requests. It lives on this test's stack, so the
    // ad facade may point to it only until the test ends.
    struct CountingAds : IAdManager {
        int interstitials = 0;
        void ShowRewarded(RewardAction, NotFinishedAction) override {}
        void ShowInterstitial() override { ++interstitials; }
        void CallBanner() override {}
        void HideBanner() override {}
    } ads;
    Ads::Current().Set(&ads);
    auto& menus = engine::GameObject::Create("MenuManager").AddComponent<MenuManager>();
    auto& gameOver = engine::GameObject::Create("GameOver", false).AddComponent<MenuBehaviour>();
    // The manager has to know the game-over menu before the last hero dies, since the wipe opens
    // it at once, without a frame in between.
    menus.gameOverMenu.Reset(&gameOver);
    Kill(*Hero(ET::SpaceSoldier));
    Kill(*Hero(ET::SpaceSoldier));  // a second hit on a dead hero is no second death
    Kill(*Hero(ET::Archer));
    // Three kills have been dealt, but two heroes are dead: the repeated hit on SpaceSoldier adds
    // no entry.
    EXPECT_EQ(roster->DeadCharacters().size(), 2u);
    EXPECT_EQ(defeats, 0);
    EXPECT_FALSE(menus.IsMenuOpen(gameOver));
    EXPECT_EQ(ads.interstitials, 0);
    Kill(*Hero(ET::LogerLuke));
    EXPECT_EQ(defeats, 1);
    EXPECT_EQ(roster->DeadCharacters().size(), 3u);
    EXPECT_TRUE(menus.IsMenuOpen(gameOver)) << "the game-over screen opens on the wipe";
    EXPECT_EQ(ads.interstitials, 1) << "and the ad facade is asked for an interstitial";
    // Takes the local object out of the facade before it goes out of scope; otherwise later tests
    // would reach a dangling pointer. The checks above are EXPECTs, which carry on after a
    // failure, so this line is still reached.
    Ads::Current().Set(nullptr);
}

TEST_F(RosterTest, ADeadHeroWaitsItsCountdownThenComesBackAtFullHealthAsThePartyMoves) {
    Build();
    Own({ET::SpaceSoldier, ET::Archer});
    Start(Record({ET::SpaceSoldier, ET::Archer}, 0));
    Character* archer = Hero(ET::Archer);
    Kill(*archer);
    EXPECT_EQ(archer->State(), CharacterState::Dead);
    EXPECT_FALSE(archer->Collider()->IsEnabled());
    EXPECT_FALSE(archer->NavigationController()->Agent()->IsEnabled());
    EXPECT_FALSE(archer->weaponsHolder->ActiveSelf());
    EXPECT_TRUE(archer->Damageable()->pauseHealingFlag);
    // The raw pointer can be used after the respawn too, because the countdown goes back to its
    // pool instead of being destroyed.
    CharacterRespawnCooldown* cooldown = archer->attachedCooldown.Get();
    ASSERT_NE(cooldown, nullptr);
    EXPECT_EQ(cooldown->GetTransform().Parent(), &archer->GetTransform());
    EXPECT_FLOAT_EQ(cooldown->Cooldown(), 5.0f);

    Step(2.5f);
    // 2.5 of 5 seconds is half. The tolerance of 0.02 equals a tenth of a second, which leaves
    // room for the length of a frame.
    EXPECT_NEAR(cooldown->Progress(), 0.5f, 0.02f);
    EXPECT_EQ(archer->State(), CharacterState::Dead);
    // Set while the hero is still dead: it comes back in the state the party is in, here Walking.
    // In the next test the party stands still and the hero returns Idle.
    movement->SetMovementState(CharactersMovementManager::MovementState::Moving);
    // 2.5 and 2.6 seconds make 5.1, just past the five-second countdown.
    Step(2.6f);
    EXPECT_EQ(archer->State(), CharacterState::Walking);
    EXPECT_FLOAT_EQ(archer->Damageable()->CurrentHealth(), archer->Damageable()->MaxHealth());
    EXPECT_TRUE(archer->Collider()->IsEnabled());
    EXPECT_TRUE(archer->NavigationController()->Agent()->IsEnabled());
    EXPECT_FALSE(archer->Damageable()->pauseHealingFlag);
    EXPECT_TRUE(roster->DeadCharacters().empty());
    EXPECT_EQ(archer->attachedCooldown.Get(), nullptr);
    EXPECT_TRUE(cooldown->IsAvailableInPool());
    // The countdown must be detached from the hero as well as marked available, or it would be
    // destroyed together with that hero later on.
    EXPECT_NE(cooldown->GetTransform().Parent(), &archer->GetTransform());
}

// A zero time is the edge case for progress, which is otherwise a share of the whole time; the
// hero must come back after one short step and not stay dead.
TEST_F(RosterTest, ARespawnTimeOfZeroBringsTheHeroBackOnTheNextFrame) {
    SceneOptions options;
    options.respawnCooldown = 0.0f;
    Build(options);
    Own({ET::SpaceSoldier, ET::Archer});
    Start(Record({ET::SpaceSoldier, ET::Archer}, 0));
    Kill(*Hero(ET::Archer));
    Step(0.05f);
    EXPECT_EQ(Hero(ET::Archer)->State(), CharacterState::Idle);
}

TEST_F(RosterTest, ARemovedDeadHeroHandsItsCountdownBackInsteadOfTakingItAlong) {
    Build();
    Own({ET::SpaceSoldier, ET::Archer});
    Start(Record({ET::SpaceSoldier, ET::Archer}, 0));
    Kill(*Hero(ET::Archer));
    // Held as a handle so that a countdown destroyed along with the hero would show up as null
    // below.
    engine::Handle<CharacterRespawnCooldown> cooldown = Hero(ET::Archer)->attachedCooldown;
    roster->RemoveFromParty(ET::Archer);
    // The hero is destroyed at the end of a frame, so only after this step can it be seen whether
    // the countdown went with it.
    Step(0.05f);
    ASSERT_NE(cooldown.Get(), nullptr);  // still the pool's
    EXPECT_TRUE(cooldown->IsAvailableInPool());
    EXPECT_TRUE(roster->DeadCharacters().empty());
    // It serves the next death.
    Own({ET::Welder});
    ASSERT_TRUE(roster->AddToFirstAvailableSlotInParty(ET::Welder, false));
    Kill(*Hero(ET::Welder));
    // The same object is expected, not merely another countdown: the pool hands out the returned
    // one again.
    EXPECT_EQ(Hero(ET::Welder)->attachedCooldown.Get(), cooldown.Get());
}

// Slots 0 and 2 are taken, so Welder lands in slot 1, between the others. Scientist is then
// refused, although slots 3 and up are empty, because only three are unlocked.
TEST_F(RosterTest, AddingFillsTheFirstFreeUnlockedSlotAndRefusesWhenFull) {
    SceneOptions options;
    options.unlockedSlots = 3;
    Build(options);
    Own({ET::SpaceSoldier, ET::Archer, ET::Welder, ET::Scientist});
    Start(Record({ET::SpaceSoldier, None, ET::Archer}, 0));
    std::vector<ET> added;
    roster->CharacterAddedToParty.Subscribe([&](ET type) { added.push_back(type); });
    EXPECT_TRUE(roster->AddToFirstAvailableSlotInParty(ET::Welder, false));
    EXPECT_FALSE(roster->AddToFirstAvailableSlotInParty(ET::Scientist, false));
    EXPECT_EQ(roster->CharacterSlots(), SlotsOf({ET::SpaceSoldier, ET::Welder, ET::Archer}));
    // The refused Scientist raises no event, so listeners hear of Welder alone.
    EXPECT_EQ(added, std::vector<ET>{ET::Welder});
    roster->SetLeader(1);
    EXPECT_EQ(roster->Leader(), Hero(ET::Welder));
    roster->SetLeader(6);  // an empty slot names no hero
    roster->SetLeader(-1);
    EXPECT_EQ(roster->Leader(), Hero(ET::Welder));
}

TEST_F(RosterTest, RecruitingAddsCardsToAnOwnedHeroAndANewHeroAtLevelOne) {
    Build();
    StartNewGame();
    int currencyChanges = 0, fromPub = 0;
    roster->OnCharacterCurrencyChanged.Subscribe([&] { ++currencyChanges; });
    roster->OnCharacterRecruitedFromPub.Subscribe([&] { ++fromPub; });
    roster->Recruit(ET::Archer, 3);
    // Archer begins at level one without cards, so three cards give (1, 3). Recruiting an owned
    // hero does not raise its level.
    EXPECT_EQ(roster->GetCharacterDataFromType(ET::Archer)->savedData, CharacterSavedData(1, 3));
    roster->Recruit(*roster->GetCharacterDataFromType(ET::Wolver), 2, true);
    // Wolver was not owned before. It starts at level one and still keeps both cards; none is used
    // up to unlock it.
    EXPECT_EQ(roster->GetCharacterDataFromType(ET::Wolver)->savedData, CharacterSavedData(1, 2));
    EXPECT_EQ(roster->OwnedCharacters(), (std::vector<ET>{ET::SpaceSoldier, ET::Archer, ET::Wolver}));
    EXPECT_EQ(currencyChanges, 2);
    // Only the call that passes true counts as a pub recruitment, while the currency event is
    // raised for both calls.
    EXPECT_EQ(fromPub, 1);
    // Wolver is the only owned Epic hero, so the random pick has one possible result. Without an
    // owned hero of the rarity the answer is null.
    EXPECT_EQ(roster->GetRandomOwnedCharacterWithRarity(CharacterRarity::Epic)->CharacterType(), ET::Wolver);
    EXPECT_EQ(roster->GetRandomOwnedCharacterWithRarity(CharacterRarity::Legendary), nullptr);
}

TEST_F(RosterTest, PartyWideModifiersKeepOneEntryPerSourceAndReachLaterHeroes) {
    Build();
    Own({ET::SpaceSoldier, ET::Archer, ET::Welder});
    Start(Record({ET::SpaceSoldier, ET::Archer}, 0));
    auto damage = [](Character* hero) { return hero->StatsController()->GetStatByType(StatType::Damage)->Value(); };
    const float soldierBase = damage(Hero(ET::SpaceSoldier));
    // Only the address matters: it is the key under which the roster keeps the modifier, and the
    // number itself is not read.
    int source = 0;
    testsupport::LogLines log;
    roster->AddOrChangeStatModifierEffector(5, &source, StatType::Damage, StatModifierType::Addition);
    // The same source replaces its entry, so the damage rises by 8 and not by 5 + 8 = 13.
    roster->AddOrChangeStatModifierEffector(8, &source, StatType::Damage, StatModifierType::Addition);
    EXPECT_EQ(roster->PartyModifiers().size(), 1u);
    EXPECT_FLOAT_EQ(damage(Hero(ET::SpaceSoldier)), soldierBase + 8);
    ASSERT_TRUE(roster->AddToFirstAvailableSlotInParty(ET::Welder, false));
    // Read from the template, because the Welder in the party already carries the +8 and no longer
    // shows its plain value.
    const float welderBase = roster->GetCharacterDataFromType(ET::Welder)->GetTemplateStat(StatType::Damage)->BaseValue();
    EXPECT_FLOAT_EQ(damage(Hero(ET::Welder)), welderBase + 8);
    // Checked before the deliberate misuse below, so that applying, changing and passing on a
    // modifier is shown to log no problem.
    EXPECT_EQ(log.Problems(), 0) << log.All();

    // A source cannot switch to another stat. The request is logged as an error, but its value
    // still goes into the existing entry: damage becomes base + 2 and the entry does not move to
    // MaxHealth.
    roster->AddOrChangeStatModifierEffector(2, &source, StatType::MaxHealth, StatModifierType::Addition);
    EXPECT_EQ(log.Count("MODIFIER ERROR"), 1);
    EXPECT_FLOAT_EQ(damage(Hero(ET::SpaceSoldier)), soldierBase + 2);  // still the Damage modifier
    roster->RemoveModifier(&source);
    EXPECT_FLOAT_EQ(damage(Hero(ET::SpaceSoldier)), soldierBase);
    // The entry is already gone, so this second removal finds nothing and is logged as an error.
    roster->RemoveModifier(&source);
    EXPECT_EQ(log.Count("REMOVE MODIFIER ERROR"), 1);
}

TEST_F(RosterTest, FingerDownStopsTargetingAndGathersFingerUpStartsTargetingOutsideTowns) {
    Build();
    Own({ET::SpaceSoldier, ET::Archer, ET::LogerLuke});
    Start(Record({ET::SpaceSoldier, ET::Archer, ET::LogerLuke}, 0));
    // The party is set moving first, so that the Idle states checked after the finger goes down
    // are a real change.
    movement->SetMovementState(CharactersMovementManager::MovementState::Moving);
    roster->OnFingerDown();
    EXPECT_FALSE(interaction->IsChecking());
    EXPECT_EQ(movement->GetMovementState(), CharactersMovementManager::MovementState::Idle);
    for (Character* hero : Party()) EXPECT_EQ(hero->State(), CharacterState::Idle);
    roster->OnTouchUpdate({0, 0, 0.5f});
    // The drag of length 0.5 comes out with length one: its direction counts, not how far the
    // finger has moved.
    EXPECT_EQ(movement->Input(), engine::Vector3(0, 0, 1));
    roster->OnFingerUp();
    EXPECT_TRUE(interaction->IsChecking());
    EXPECT_EQ(movement->Input(), engine::Vector3::Zero());
}

} // namespace

// The pub's recruitment screen: deals by rarity, the weighted pick, paid rolls (credited when paid, so closing
// the screen mid-roll loses nothing), further-roll prices, the bonus deal, the multiplier, card level-ups and
// the pub's content.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "foundation/CollectableManager.h"
#include "foundation/GameManager.h"
#include "foundation/MenuManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/menus/UiRoot.h"
#include "foundation/menus/UiScene.h"
#include "heroes/CharacterRecruitmentMenu.h"
#include "heroes/CharactersManager.h"
#include "heroes/InstantRefreshMenu.h"
#include "heroes/NewHeroMenu.h"
#include "foundation/Ads.h"
#include "foundation/DailyRewardedCounter.h"
#include "foundation/RewardedCounterDataController.h"
#include "heroes/RecruitmentContent.h"
#include "support/TestWallet.h"

namespace {

// Checks the pub screen, where three cards are dealt, a paid roll picks one by rarity weight and
// its hero receives the cards. Tests set the deal, the wallet and the bonus, call the screen's
// handlers or buttons, and step time to let spins, reveals and redeals play out. Payment and grant
// happen inside the call, while the show runs over later frames, so balances can be read at once
// but the roll's flags need time. The bonus bar, countdown and multiplier carry over from one roll
// to the next.
constexpr CollectableType Coin = CollectableType::Coin;
constexpr CollectableType Gem = CollectableType::HardCurrencyGem;

// The saved data keeps its defaults, so these heroes start unrecruited at level 0. The name is
// built from the type's number, and the presentation test expects that same text.
CharacterData Hero(ECharacterType type, CharacterRarity rarity) {
    CharacterData data;
    data.characterType = type;
    data.characterName = "Hero" + std::to_string(static_cast<int>(type));
    data.rarity = rarity;
    return data;
}

/// Answers every rewarded request as told.
class ScriptedAds : public IAdManager {
public:
    bool watch = true;
    int asked = 0;
    // The answer is given before this call returns, so a test can check the result right after the
    // click. The failure callback is optional and tested before use; the success callback must be
    // set.
    void ShowRewarded(RewardAction onWatched, NotFinishedAction onNotFinished) override {
        ++asked;
        if (watch) onWatched();
        else if (onNotFinished) onNotFinished("closed early");
    }
    void ShowInterstitial() override {}
    void CallBanner() override {}
    void HideBanner() override {}
};

class PubTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetTimeScale(1.0f);
        // A fixed seed gives the same deals and picks on each run, which the statistical checks
        // need to stay stable.
        engine::Random::InitState(11);
        auto& root = engine::GameObject::Create("Managers");
        wallet = &testsupport::AddTestWallet(root);
        roster = &engine::GameObject::Create("CharactersManager").AddComponent<CharactersManager>();
        // Two Common, one Rare, two Epic and one Legendary hero: enough for a normal deal of three
        // different heroes and for a bonus deal of one Legendary with two Rare or Epic.
        roster->characterDatas = {Hero(ECharacterType::SpaceSoldier, CharacterRarity::Common),
                                  Hero(ECharacterType::LogerLuke, CharacterRarity::Common),
                                  Hero(ECharacterType::StarfireShooter, CharacterRarity::Rare),
                                  Hero(ECharacterType::HoloKnight, CharacterRarity::Epic),
                                  Hero(ECharacterType::FreezerKai, CharacterRarity::Epic),
                                  Hero(ECharacterType::LeoStarwalker, CharacterRarity::Legendary)};
        const int weights[] = {10, 5, 2, 1};
        // The weights follow the rarity enum's order, from 10 for Common down to 1 for Legendary.
        for (int i = 0; i < CharacterRarityCount; ++i) roster->rarities.characterRarityDatas[static_cast<size_t>(i)].pubRecruitWeight = weights[i];
        game = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        menus = &engine::GameObject::Create("MenuManager").AddComponent<MenuManager>();
        MenuContent content;
        ui = &UiScene::Build(*menus, game, content);
        pub = &engine::GameObject::Create("Pub").AddComponent<CharacterRecruitmentMenu>();
        // Set before Build, which takes the tuning. A countdown of 600 seconds is long enough not
        // to redeal in the middle of a test that plays a few rolls.
        tuning.heroSwitchTime = 600.0f;
        CharacterRecruitmentMenu::Build(*ui, *pub, tuning);
        pub->newHeroMenu.Reset(&NewHeroMenu::Build(*ui));
        // Comes last, when the screens have been built.
        menus->Initialize(nullptr);
    }
    // The time scale is static and outlives the fixture, so it is put back for the tests that
    // follow.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    void Run(float seconds) { runtime.StepSeconds(seconds, 1.0f / 60.0f); }
    CharacterData& Data(ECharacterType type) { return *roster->GetCharacterDataFromType(type); }
    /// Deals these heroes with these amounts at the current multiplier.
    void Deal(const std::vector<std::pair<ECharacterType, int>>& deal) {
        // Cards are filled from the left and those beyond the list keep what they had. The list
        // must not be longer than the row of cards.
        for (size_t i = 0; i < deal.size(); ++i)
            pub->cards[i]->SetCard({static_cast<std::int32_t>(deal[i].first), deal[i].second}, pub->Multiplier());
    }
    /// Plays a whole roll: its spin, reveal and a new hero's presentation, which it closes.
    void FinishRoll() {
        // The number of rounds is limited, so a roll that gets stuck fails the assertion below
        // instead of hanging the test.
        for (int i = 0; i < 20 && pub->playingRecruitSequence; ++i) {
            Run(1.0f);
            if (NewHeroMenu* hero = pub->newHeroMenu.Get(); hero != nullptr && hero->IsOpen()) {
                // A new hero's menu can be closed only after a moment, and the roll waits until it
                // is. The 2.1 seconds get past that delay.
                Run(2.1f);
                hero->CloseMenu();
            }
        }
        ASSERT_FALSE(pub->playingRecruitSequence);
    }
    std::set<CharacterRarity> DealtRarities() const {
        std::set<CharacterRarity> out;
        for (const auto& card : pub->cards) out.insert(card->rarity);
        return out;
    }

    engine::Runtime runtime;
    ResourceManager* wallet = nullptr;
    CharactersManager* roster = nullptr;
    GameManager* game = nullptr;
    MenuManager* menus = nullptr;
    UiRoot* ui = nullptr;
    CharacterRecruitmentMenu* pub = nullptr;
    RecruitmentContent tuning;
};

TEST_F(PubTest, DealsAreThreeDifferentHeroesWithCardsByRarityAndAFullBonusDealsALegendary) {
    const std::map<CharacterRarity, std::pair<int, int>> ranges = {
        {CharacterRarity::Common, {2, 9}}, {CharacterRarity::Rare, {10, 19}}, {CharacterRarity::Epic, {20, 30}},
        {CharacterRarity::Legendary, {40, 50}}};
    for (int round = 0; round < 60; ++round) {
        // Rounds 0, 3, 6 and so on are bonus deals: 11 is past the full bar of 10, while 4 is not.
        const bool bonusDeal = round % 3 == 0;
        pub->SetBonus(bonusDeal ? 11 : 4);
        pub->RefreshCharacters();
        std::set<int> heroes;
        int legendary = 0, rareOrEpic = 0;
        for (const auto& card : pub->cards) {
            ASSERT_TRUE(card->HasDeal());
            heroes.insert(card->currentCardData.character);
            // The upper bound is excluded: a Common card gives 2 to 8, and 9 would fail.
            const auto [low, high] = ranges.at(card->rarity);
            EXPECT_GE(card->currentCardData.characterCurrencyAmount, low);
            EXPECT_LT(card->currentCardData.characterCurrencyAmount, high);
            legendary += card->rarity == CharacterRarity::Legendary;
            rareOrEpic += card->rarity == CharacterRarity::Rare || card->rarity == CharacterRarity::Epic;
        }
        // A set drops repeats, so three entries mean three different heroes.
        EXPECT_EQ(heroes.size(), 3u);
        if (bonusDeal) {
            EXPECT_EQ(legendary, 1);
            EXPECT_EQ(rareOrEpic, 2);
            // The bar is emptied, not reduced by 10: 11 leaves 0 and not 1.
            EXPECT_EQ(pub->bonus, 0);
        } else {
            EXPECT_EQ(pub->bonus, 4);
        }
        // Each deal also restarts the countdown at its full length.
        EXPECT_FLOAT_EQ(pub->HeroSwitchRemainingTime(), 600.0f);
    }
}

TEST_F(PubTest, ThePickWeighsEachUnpickedCardByItsRarity) {
    // Common 10, Epic 2, Legendary 1: the Common card comes up 10 times in 13.
    Deal({{ECharacterType::SpaceSoldier, 3}, {ECharacterType::HoloKnight, 20}, {ECharacterType::LeoStarwalker, 40}});
    std::map<int, int> picks;
    // The weights add up to 13, so 13000 draws should give about 10000, 2000 and 1000. The
    // tolerances are some four standard deviations wide, so chance alone will hardly break them.
    const int draws = 13000;
    // Picking does not mark the card, so all three stay in the draw throughout the loop.
    for (int i = 0; i < draws; ++i) ++picks[pub->PickCard()];
    EXPECT_NEAR(picks[0] / static_cast<double>(draws), 10.0 / 13.0, 0.015);
    EXPECT_NEAR(picks[1] / static_cast<double>(draws), 2.0 / 13.0, 0.015);
    EXPECT_NEAR(picks[2] / static_cast<double>(draws), 1.0 / 13.0, 0.01);
    pub->cards[0]->isPicked = true;
    pub->cards[2]->isPicked = true;
    EXPECT_EQ(pub->PickCard(), 1) << "only unpicked cards are drawn";
    pub->cards[1]->isPicked = true;
    // With nothing left to pick the result is -1, which a caller must check before using it as an
    // index.
    EXPECT_EQ(pub->PickCard(), -1);
}

TEST_F(PubTest, ARollAtTwiceTheMultiplierCostsTwiceAndGrantsTwiceTheCardsWhenPaid) {
    Deal({{ECharacterType::SpaceSoldier, 6}, {ECharacterType::LogerLuke, 6}, {ECharacterType::StarfireShooter, 12}});
    // The argument is the option's index, not the factor: 1 means twice, so 6 cards show as x12
    // and the price of 100 becomes 200.
    pub->OnMultiplierChanged(1);
    EXPECT_EQ(pub->cards[0]->characterCurrencyToBeGainedText->GetText(), "x12");
    EXPECT_EQ(pub->RollPrice(), ResourceAmountPair(Coin, 200));

    // Too few coins: nothing is taken and nothing is granted.
    wallet->AddResource(Coin, 150, true, false);
    EXPECT_FALSE(pub->TryRecruit());
    EXPECT_EQ(wallet->GetResourceAmount(Coin), 150);
    EXPECT_FALSE(pub->playingRecruitSequence);
    EXPECT_EQ(pub->messageText->GetText(), "Not enough Type3");

    wallet->AddResource(Coin, 100, true, false);
    ASSERT_TRUE(pub->TryRecruit());
    // 150 + 100 - 200 = 50.
    EXPECT_EQ(wallet->GetResourceAmount(Coin), 50);
    // Credited at once, before the spin has shown anything.
    int granted = 0;
    for (const auto& card : pub->cards)
        if (card->isPicked) granted = card->CurrentCharacterData()->savedData.ownedCharacterCurrency;
    // The draw decides which card is paid out: 6 doubled is 12, and the Rare card's 12 doubled is
    // 24.
    EXPECT_TRUE(granted == 12 || granted == 24) << granted;
    // The bar grows by the multiplier, not by one per roll, so a double roll adds 2.
    EXPECT_EQ(pub->bonus, 2);
    EXPECT_EQ(pub->bonusProgressText->GetText(), "2/10");
}

TEST_F(PubTest, FurtherRollsCostMoreAndTheLastCardMostThenTheCardsAreRedealt) {
    wallet->AddResource(Coin, 1000, true, false);
    wallet->AddResource(Gem, 1000, true, false);
    Data(ECharacterType::LogerLuke).savedData.ownedLevel = 30;
    Deal({{ECharacterType::SpaceSoldier, 3}, {ECharacterType::LogerLuke, 3}, {ECharacterType::StarfireShooter, 12}});
    ASSERT_TRUE(pub->TryRecruit());
    FinishRoll();
    ASSERT_TRUE(pub->isOneMoreSequence);
    EXPECT_EQ(pub->PartsStateNow(), CharacterRecruitmentMenu::FurtherRollOffer);
    EXPECT_EQ(pub->OneMorePrice(), tuning.aboveLevel30OneMoreTime) << "a level-30 hero was among the unpicked cards";
    // There are still coins for a plain roll, so the refusal comes from the pending offer and not
    // from the price.
    EXPECT_FALSE(pub->TryRecruit()) << "the plain roll waits while a further roll is offered";

    ASSERT_TRUE(pub->TryOneMore());
    EXPECT_EQ(wallet->GetResourceAmount(Gem), 1000 - tuning.aboveLevel30OneMoreTime.amount);
    FinishRoll();
    // Two cards are picked and one is left, so the price for the last card applies now, whatever
    // the heroes' levels.
    EXPECT_EQ(pub->OneMorePrice(), tuning.secondRollOneMoreTime);

    ASSERT_TRUE(pub->TryOneMore());
    FinishRoll();
    EXPECT_FALSE(pub->isOneMoreSequence);
    // The redeal follows shortly after the last roll, so it needs time to run before the cards are
    // checked.
    Run(1.0f);
    // All three picked: a new deal came.
    EXPECT_FALSE(pub->isWaitingForCardRefresh);
    EXPECT_EQ(pub->PartsStateNow(), CharacterRecruitmentMenu::Rest);
    for (const auto& card : pub->cards) EXPECT_FALSE(card->isPicked);
    // The order of the picks does not matter here: after three rolls each card has been paid out
    // exactly once, at its single amount.
    EXPECT_EQ(Data(ECharacterType::SpaceSoldier).savedData.ownedCharacterCurrency, 3);
    EXPECT_EQ(Data(ECharacterType::StarfireShooter).savedData.ownedCharacterCurrency, 12);
    // Three rolls at the single multiplier add 1 each. The redeal keeps the 3, as the bar is not
    // full.
    EXPECT_EQ(pub->bonus, 3);
}

TEST_F(PubTest, WithoutALevel30HeroTheFurtherRollTakesTheDefaultPriceAndGivingUpRedeals) {
    wallet->AddResource(Coin, 1000, true, false);
    Deal({{ECharacterType::SpaceSoldier, 3}, {ECharacterType::LogerLuke, 3}, {ECharacterType::StarfireShooter, 12}});
    ASSERT_TRUE(pub->TryRecruit());
    FinishRoll();
    // Without a level-30 hero in the deal the second roll takes the default price.
    EXPECT_EQ(pub->OneMorePrice(), tuning.defaultRequiredOneMoreTime);
    EXPECT_FALSE(pub->TryOneMore()) << "no gems";
    pub->OnGiveUpClicked();
    // Giving up only starts the wait; the new cards are dealt in later frames.
    EXPECT_TRUE(pub->isWaitingForCardRefresh);
}

TEST_F(PubTest, AFullBonusBarMakesTheNextDealLegendaryAfterTheRoll) {
    wallet->AddResource(Coin, 1000, true, false);
    pub->SetBonus(8);
    // Index 2 is the triple multiplier, so the roll adds 3 and takes the bar from 8 to 11.
    pub->OnMultiplierChanged(2);
    Deal({{ECharacterType::SpaceSoldier, 3}, {ECharacterType::LogerLuke, 3}, {ECharacterType::StarfireShooter, 12}});
    ASSERT_TRUE(pub->TryRecruit());
    // The text shows the real total and is not cut off at 10.
    EXPECT_EQ(pub->bonusProgressText->GetText(), "11/10");
    FinishRoll();
    pub->OnGiveUpClicked();
    Run(1.0f);
    // The full bar waits through the roll and the offer, and is spent by the redeal that giving up
    // starts.
    EXPECT_EQ(pub->bonus, 0);
    EXPECT_TRUE(DealtRarities().count(CharacterRarity::Legendary));
    EXPECT_FALSE(DealtRarities().count(CharacterRarity::Common));
}

TEST_F(PubTest, ClosingTheScreenMidRollKeepsWhatWasPaidForAndOpeningRedeals) {
    // Exactly the price of one roll, so a balance of 0 at the end shows that it was charged once
    // and not refunded.
    wallet->AddResource(Coin, 100, true, false);
    pub->OpenMenu();
    Run(1.0f);  // the first opening deals
    ASSERT_TRUE(pub->cards[0]->HasDeal());
    int before = 0;
    // It is not known yet which card will be drawn, so the totals over all three are compared.
    for (const auto& card : pub->cards) before += card->CurrentCharacterData()->savedData.ownedCharacterCurrency;
    ASSERT_TRUE(pub->TryRecruit());
    Run(1.5f);  // spinning
    pub->CloseMenu();
    Run(10.0f);
    int after = 0, gained = 0;
    for (const auto& card : pub->cards) {
        after += card->CurrentCharacterData()->savedData.ownedCharacterCurrency;
        if (card->isPicked) gained = card->GainedAmount();
    }
    EXPECT_GT(gained, 0);
    // Strict equality guards both ways: closing must not lose the grant, and the ten seconds spent
    // closed must not pay it again.
    EXPECT_EQ(after, before + gained);
    EXPECT_EQ(wallet->GetResourceAmount(Coin), 0);
    pub->OpenMenu();
    EXPECT_FALSE(pub->playingRecruitSequence);
    // A roll broken off by closing is not resumed. Opening drops the sequence and asks for new
    // cards.
    EXPECT_TRUE(pub->isWaitingForCardRefresh);
    Run(1.0f);
    for (const auto& card : pub->cards) EXPECT_FALSE(card->isPicked);
}

TEST_F(PubTest, TheCountdownRedealsWhenItRunsOutOpenOrClosed) {
    Deal({{ECharacterType::SpaceSoldier, 3}, {ECharacterType::LogerLuke, 3}, {ECharacterType::StarfireShooter, 12}});
    pub->SetHeroSwitchRemainingTime(240.0f);
    // One second is left on the countdown, so the hand-made deal must still be there.
    Run(239.0f);
    EXPECT_EQ(pub->cards[0]->currentCardData.characterCurrencyAmount, 3);
    // Now 241 seconds have passed and the countdown crossed zero about a second ago, so the new
    // one stands near 599.
    Run(2.0f);
    EXPECT_FALSE(pub->isWaitingForCardRefresh);
    EXPECT_GT(pub->HeroSwitchRemainingTime(), 590.0f) << "dealt anew with a full countdown";
    pub->SetHeroSwitchRemainingTime(5000.0f);
    EXPECT_FLOAT_EQ(pub->HeroSwitchRemainingTime(), 600.0f) << "never longer than a full countdown";
}

TEST_F(PubTest, AClickedCardLevelsItsHeroOnlyWhenItsCardsCoverTheCost) {
    CharacterData& soldier = Data(ECharacterType::SpaceSoldier);
    Deal({{ECharacterType::SpaceSoldier, 3}, {ECharacterType::LogerLuke, 3}, {ECharacterType::StarfireShooter, 12}});
    pub->OnClickedCharacterCard(soldier);
    EXPECT_EQ(soldier.savedData.ownedLevel, 0) << "not recruited yet";
    roster->Recruit(soldier, 3, true);
    // Recruiting gave level 1 and 3 cards, but the next level costs 5. The click changes nothing
    // and the message shows 3/5.
    pub->OnClickedCharacterCard(soldier);
    EXPECT_EQ(soldier.savedData.ownedLevel, 1);
    EXPECT_EQ(soldier.savedData.ownedCharacterCurrency, 3);
    EXPECT_NE(pub->messageText->GetText().find("3/5"), std::string::npos) << pub->messageText->GetText();
    roster->Recruit(soldier, 4, true);
    // Now the click goes through the card's own button. 3 + 4 = 7 cards cover the cost of 5, and 2
    // remain.
    pub->cards[0]->cardButton->OnClick().Raise();
    EXPECT_EQ(soldier.savedData.ownedLevel, 2);
    EXPECT_EQ(soldier.savedData.ownedCharacterCurrency, 2);
    EXPECT_EQ(pub->cards[0]->currentLevelText->GetText(), "Lv 2");
}

TEST_F(PubTest, ANewHeroIsPresentedAndTheRollWaitsForItsMenu) {
    wallet->AddResource(Coin, 100, true, false);
    Deal({{ECharacterType::LeoStarwalker, 45}});
    // The other two cards are emptied, so the roll can only draw the Legendary hero despite its
    // low weight.
    pub->cards[1]->currentCardData = {};
    pub->cards[2]->currentCardData = {};
    ASSERT_TRUE(pub->TryRecruit());
    Run(5.0f);
    NewHeroMenu* hero = pub->newHeroMenu.Get();
    ASSERT_TRUE(hero->IsOpen());
    EXPECT_EQ(hero->heroNameText->GetText(), "Hero" + std::to_string(static_cast<int>(ECharacterType::LeoStarwalker)));
    EXPECT_FALSE(hero->closeButton->IsInteractable()) << "closed only after a moment";
    // The open menu holds up the roll; it ends shortly after the button closes the menu.
    EXPECT_TRUE(pub->playingRecruitSequence);
    Run(2.1f);
    EXPECT_TRUE(hero->closeButton->IsInteractable());
    hero->closeButton->OnClick().Raise();
    Run(0.5f);
    EXPECT_FALSE(pub->playingRecruitSequence);
    EXPECT_EQ(Data(ECharacterType::LeoStarwalker).savedData.ownedLevel, 1);
}

TEST_F(PubTest, TheRewardedRedealDealsAtOnceUntilTheDaysCapAndAFailedAdGrantsNothing) {
    // The last argument is the cap of rewarded redeals for the day.
    InstantRefreshMenu& redeal = InstantRefreshMenu::Build(*ui, *pub, 2);
    redeal.Initialize();
    int refreshed = 0;
    pub->OnRefreshedPub.Subscribe([&refreshed] { ++refreshed; });
    Deal({{ECharacterType::SpaceSoldier, 3}, {ECharacterType::LogerLuke, 3}, {ECharacterType::StarfireShooter, 12}});
    RewardedCounterDataController* counter = redeal.dailyRewardedCounter->DataController();
    ASSERT_NE(counter, nullptr);

    // No ad manager: refused, nothing changes.
    redeal.OpenMenu();
    redeal.rewardedRefreshButton->OnClick().Raise();
    EXPECT_EQ(refreshed, 0);
    EXPECT_FALSE(pub->isWaitingForCardRefresh);

    ScriptedAds ads;
    // The ad manager is set through a shared access point that keeps a pointer to this local
    // object. It must be cleared before the test ends, or later code would reach a destroyed
    // object.
    Ads::Current().Set(&ads);
    ads.watch = false;
    redeal.rewardedRefreshButton->OnClick().Raise();
    EXPECT_EQ(refreshed, 0);
    // An ad that was not finished uses up none of the day's allowance.
    EXPECT_EQ(counter->usedCount, 0);
    EXPECT_FALSE(redeal.messageText->GetText().empty());

    ads.watch = true;
    for (int use = 1; use <= 2; ++use) {
        // A successful redeal closes this menu, so each use has to open it again.
        redeal.OpenMenu();
        EXPECT_TRUE(redeal.rewardedRefreshButton->IsInteractable());
        redeal.rewardedRefreshButton->OnClick().Raise();
        EXPECT_EQ(refreshed, use);
        EXPECT_TRUE(pub->isWaitingForCardRefresh);
        EXPECT_FALSE(redeal.IsOpen());
        EXPECT_EQ(counter->usedCount, use);
        // Lets the pending redeal finish, so that the waiting flag seen in the next round comes
        // from that round.
        Run(1.0f);
    }
    redeal.OpenMenu();
    EXPECT_FALSE(redeal.rewardedRefreshButton->IsInteractable()) << "the day's cap is reached";
    redeal.rewardedRefreshButton->OnClick().Raise();
    // One ad broken off and two watched make three requests. The click at the cap must not ask for
    // another.
    EXPECT_EQ(ads.asked, 3);
    Ads::Current().Set(nullptr);
}

TEST(PubContent, TheShippedTuningLoadsAndTheRosterMustAllowADeal) {
    RecruitmentContent shipped;
    ASSERT_TRUE(RecruitmentContent::Load(shipped));
    EXPECT_EQ(shipped.multiplierOptions, 3);

    CharacterRarities rarities;
    std::vector<CharacterData> two = {Hero(ECharacterType::SpaceSoldier, CharacterRarity::Common),
                                      Hero(ECharacterType::HoloKnight, CharacterRarity::Epic)};
    std::vector<std::string> errors;
    EXPECT_FALSE(RecruitmentContent::CheckRoster(two, rarities, errors));
    // Each unmet need is reported on its own: two heroes are too few, none is Legendary, and a
    // single Epic does not make two.
    EXPECT_EQ(errors.size(), 3u) << "three heroes, a Legendary, two Rare or Epic";
    // Index 2 is Epic. With the two heroes added below the roster can fill both kinds of deal, so
    // the zero weight is the one fault left to report.
    rarities.characterRarityDatas[2].pubRecruitWeight = 0;
    two.push_back(Hero(ECharacterType::LeoStarwalker, CharacterRarity::Legendary));
    two.push_back(Hero(ECharacterType::FreezerKai, CharacterRarity::Epic));
    errors.clear();
    EXPECT_FALSE(RecruitmentContent::CheckRoster(two, rarities, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Epic"), std::string::npos);

    // The Common range is reversed, 9 to 2, and every other field is filled in, so the first error
    // must be about that range.
    engine::OrderedJson broken = engine::OrderedJson::parse(
        R"({"rollPrice": {"type": "Coin", "amount": 100}, "oneMorePrice": {"type": "HardCurrencyGem", "amount": 10},
            "oneMorePriceAboveLevel30": {"type": "HardCurrencyGem", "amount": 20},
            "lastCardPrice": {"type": "HardCurrencyGem", "amount": 30}, "multiplierOptions": 3, "heroSwitchTime": 600,
            "cardAmounts": {"Common": [9, 2], "Rare": [10, 19], "Epic": [20, 30], "Legendary": [40, 50]}})");
    RecruitmentContent out;
    errors.clear();
    EXPECT_FALSE(RecruitmentContent::Read(broken, "pub.json", out, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Common"), std::string::npos) << errors[0];
}

} // namespace

// A hero lying in the world, recruited by paying its spot: the lying model while its area is loaded, the cards
// and the party on payment (at once, so that the show can be cut short), and a spot that starts up paid.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "heroes/CharactersManager.h"
#include "world/AreaPayable.h"
#include "world/CharacterRecruitmentSpot.h"
#include "world/UnlockByResource.h"
#include "world/UnlockablesScene.h"

namespace {

class RecruitmentSpotTest : public ::testing::Test {
protected:
    void SetUp() override {
        roster = &engine::GameObject::Create("CharactersManager").AddComponent<CharactersManager>();
        CharacterData samu;
        samu.characterType = ECharacterType::SamuRye;
        samu.characterName = "Samu Rye";
        samu.rarity = CharacterRarity::Rare;
        roster->characterDatas = {samu};
        AreaPayable payable;
        payable.name = "StrandedSamuRye";
        payable.kind = AreaPayable::Kind::RecruitmentSpot;
        payable.hero = "SamuRye";
        payable.heroCards = 5;
        payable.cost = {{CollectableType::Coin, 40}};
        payable.save = {"Unlockables", 20};
        spot = dynamic_cast<CharacterRecruitmentSpot*>(&UnlockablesScene::BuildPayable(payable, {}, nullptr, nullptr, nullptr));
        ASSERT_NE(spot, nullptr);
    }
    CharacterData& Samu() { return roster->characterDatas[0]; }
    void Pay() { spot->unlockByResource->OnReceivedAllResources.Raise(); }

    engine::Runtime runtime;
    CharactersManager* roster = nullptr;
    CharacterRecruitmentSpot* spot = nullptr;
};

TEST_F(RecruitmentSpotTest, TheHeroLiesThereWhileItsAreaIsLoadedAndPayingRecruitsItOnce) {
    spot->Initialize(false);
    EXPECT_EQ(spot->PropName(), "Samu Rye");
    spot->OnAreaLoaded();
    ASSERT_TRUE(spot->spawnedCharacter);
    EXPECT_TRUE(spot->propsRoot->ActiveSelf());
    spot->OnAreaUnloaded();
    EXPECT_FALSE(spot->spawnedCharacter);
    spot->OnAreaLoaded();

    Pay();
    // Credited at once; no unlocked party slot here, so the new hero is owned but stays out of the party.
    EXPECT_EQ(Samu().savedData.ownedCharacterCurrency, 5);
    EXPECT_EQ(Samu().savedData.ownedLevel, 1);
    EXPECT_EQ(roster->FindPartyHero(ECharacterType::SamuRye), nullptr);
    runtime.StepSeconds(2.5f);
    EXPECT_FALSE(spot->spawnedCharacter);
    EXPECT_FALSE(spot->propsRoot->ActiveSelf());
    Pay();
    spot->Unlock();
    EXPECT_EQ(Samu().savedData.ownedCharacterCurrency, 5) << "a spot recruits once";
    spot->OnAreaLoaded();
    EXPECT_FALSE(spot->spawnedCharacter);
}

TEST_F(RecruitmentSpotTest, AnOwnedHeroGainsItsCardsAndASpotLoadedPaidOnlyClearsItsLooks) {
    roster->Recruit(Samu(), 3, false);
    spot->Initialize(false);
    spot->OnAreaLoaded();
    Pay();
    EXPECT_EQ(Samu().savedData.ownedCharacterCurrency, 8);
    runtime.StepSeconds(2.5f);

    auto& again = dynamic_cast<CharacterRecruitmentSpot&>(*spot);
    again.isUnlocked = false;
    again.Initialize(true);
    again.OnAreaLoaded();
    EXPECT_FALSE(again.spawnedCharacter);
    again.Unlock();
    EXPECT_EQ(Samu().savedData.ownedCharacterCurrency, 8);
}

} // namespace

/*
 * Turns the purchase manager's three grant events into changes of the player's state. Listen ties
 * each event to one grant method, and each method looks up its manager singleton when the event
 * comes, so nothing is cached between purchases. Without a wallet or the hero, the method logs the
 * product's name and grants nothing.
 */
#include "monetization/PurchaseGrants.h"

#include "engine/log/Log.h"
#include "foundation/Ads.h"
#include "foundation/ResourceManager.h"
#include "foundation/SaveManager.h"
#include "heroes/CharacterData.h"
#include "heroes/CharactersManager.h"
#include "monetization/IAPProductNames.h"
#include "monetization/InAppPurchaseManager.h"

void PurchaseGrants::Listen(InAppPurchaseManager& manager) {
    // Purchases raised before this call are not granted here, so it has to come before the manager
    // hands out anything.
    manager.ResourcePurchased.Subscribe(
        *this, [this](IAPInGameProductID id, int amount, CollectableType type) { GrantResource(id, amount, type); });
    manager.HeroCardPurchased.Subscribe(*this, [this](IAPInGameProductID id, int amount) { GrantHeroCards(id, amount); });
    manager.NoAdsPurchased.Subscribe(*this, [this](IAPInGameProductID id) { GrantNoAds(id); });
}

void PurchaseGrants::GrantResource(IAPInGameProductID id, int amount, CollectableType type) {
    ResourceManager* wallet = ResourceManager::Instance();
    if (wallet == nullptr) {
        engine::Log::Error("[PurchaseGrants] no wallet: " + IAPProductNames::Name(id) + " cannot be credited");
        return;
    }
    // Bought amounts are not gathered: the storage cap does not apply.
    wallet->AddResource(type, amount, true, false);
}

void PurchaseGrants::GrantHeroCards(IAPInGameProductID id, int amount) {
    CharactersManager* heroes = CharactersManager::Instance();
    CharacterData* hero = heroes != nullptr ? heroes->GetCharacterDataFromType(ECharacterType::ZezoRaza) : nullptr;
    if (hero == nullptr) {
        engine::Log::Error("[PurchaseGrants] the hero ZezoRaza is missing: the cards of " + IAPProductNames::Name(id) +
                           " cannot be granted");
        return;
    }
    // Adds to the saved count, so repeated purchases pile up: 10 owned cards and a pack of 5 make
    // 15.
    hero->savedData.ownedCharacterCurrency += amount;
}

void PurchaseGrants::GrantNoAds(IAPInGameProductID /*id*/) {
    if (SaveManager* save = SaveManager::Instance()) save->state.noAdsPurchased = true;
    // The flag is just the record; a banner already on screen has to be taken down by this call.
    Ads::Current().HideBanner();
}

/*
 * Turns store answers into typed events and saved grants. Purchase marks the manager busy and
 * hands the product to the provider; the answer comes back through the handlers subscribed in
 * Initialize, or Update stops waiting for it. A paid answer passes the validator, enters the queue
 * and leaves it through Deliver, which raises the grant events, records the transaction, saves and
 * then confirms. The lookups must be filled before a purchase starts or an answer arrives. The
 * busy state covers the wait for an answer, not the time a payment spends in the queue.
 */
#include "monetization/InAppPurchaseManager.h"

#include <exception>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"
#include "foundation/GameManager.h"
#include "foundation/SaveManager.h"
#include "monetization/IAPProductNames.h"
#include "monetization/IAPShopDataManager.h"
#include "monetization/IIAPProvider.h"
#include "monetization/LocalReceiptValidator.h"

using engine::services::StorePurchase;
using engine::services::StoreProductType;

InAppPurchaseManager::InAppPurchaseManager() = default;
InAppPurchaseManager::~InAppPurchaseManager() = default;

// productsAndIds must be filled before this runs, because the lookups are built from it here; a
// catalogue changed later needs another BuildLookups call.
void InAppPurchaseManager::OnCreate() {
    Singleton<InAppPurchaseManager>::OnCreate();
    BuildLookups();
}

void InAppPurchaseManager::BuildLookups() {
    _productCrossPlatformIdProductInfoEntries.clear();
    _productInGameIdProductInfoEntries.clear();
    for (const IAPProductIDProductInfoEntry& entry : productsAndIds) {
        // emplace does not overwrite: the earlier entry under a repeated key stays in the map, and
        // second is false for the later one.
        const bool newStoreId = _productCrossPlatformIdProductInfoEntries.emplace(entry.crossPlatformProductID, entry).second;
        const bool newId = _productInGameIdProductInfoEntries.emplace(entry.inGameProductID, entry).second;
        if (!newStoreId || !newId)
            engine::Log::Error("[InAppPurchaseManager] the catalogue names " + IAPProductNames::Name(entry.inGameProductID) +
                               " ('" + entry.crossPlatformProductID + "') twice; the first entry is kept");
    }
}

void InAppPurchaseManager::OnStart() {
    if (!delayOnInitialize) {
        Initialize();
        return;
    }
    // Real time: the shop slows the game to a near stop, which would stretch a scaled second for hours.
    engine::Handle<InAppPurchaseManager> self(this);
    // The manager may be gone when the second is over, so the callback reaches it through the
    // handle and does nothing if the handle is empty.
    engine::DelayedCall::After(1.0f, [self] {
        if (InAppPurchaseManager* manager = self.Get()) manager->Initialize();
    }, true, this);
}

void InAppPurchaseManager::Initialize() {
    // A set provider means the manager is already connected; subscribing again would run the
    // handlers twice for one answer.
    if (_iapProvider != nullptr) return;
    _iapProvider = GetComponent<IIAPProvider>();
    if (_iapProvider == nullptr) {
        engine::Log::Info("IAP Provider Does Not Found!");
        return;
    }
    // A validator set before this point is kept; the default needs the provider, so it cannot be
    // made any earlier.
    if (!_validator) _validator = std::make_unique<LocalReceiptValidator>(*_iapProvider);
    _providerTokens = {
        _iapProvider->PurchaseSuccess.Subscribe(*this, [this](const StorePurchase& p) { OnPurchaseSuccess(p); }),
        _iapProvider->PurchaseFailed.Subscribe(
            *this, [this](const std::string& id, const std::string& reason) { OnPurchaseFailed(id, reason); }),
        _iapProvider->PurchaseDeferred.Subscribe(*this, [this](const std::string& id) { OnPurchaseDeferred(id); }),
        _iapProvider->RestoreFailed.Subscribe(*this, [this](const std::string& reason) {
            Safely("RestoreFailed", [&] { RestoreFailed.Raise(reason); });
        }),
    };
    // Comes after the subscriptions, so that a result raised while the provider starts up already
    // finds its handlers.
    _iapProvider->Initialize(productsAndIds);
}

// Drops the subscriptions and the provider pointer, which puts the manager back in its unconnected
// state: Purchase then answers with a failure and prices read as unknown. Deliveries already
// queued stay in the queue.
void InAppPurchaseManager::OnDisable() {
    if (_iapProvider == nullptr) return;
    _iapProvider->PurchaseSuccess.UnsubscribeOwner(this);
    _iapProvider->PurchaseFailed.UnsubscribeOwner(this);
    _iapProvider->PurchaseDeferred.UnsubscribeOwner(this);
    _iapProvider->RestoreFailed.UnsubscribeOwner(this);
    _iapProvider = nullptr;
}

void InAppPurchaseManager::SetReceiptValidator(std::unique_ptr<IReceiptValidator> validator) {
    _validator = std::move(validator);
}

// Runs one raise and turns an exception from a listener into a log line, so the caller's next
// steps still run. Deliver depends on this: a throwing listener must not keep it from recording
// the transaction and saving.
template <class Raise>
void InAppPurchaseManager::Safely(const char* what, Raise&& raise) {
    try {
        raise();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[InAppPurchaseManager] a listener of ") + what + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("[InAppPurchaseManager] a listener of ") + what + " failed");
    }
}

void InAppPurchaseManager::Purchase(IAPInGameProductID id) {
    // One purchase at a time: a second request during the wait is dropped without an event.
    if (_isBusy) return;
    engine::Log::Info("Purchase transaction started! GameIAPManager");
    _isBusy = true;
    _busyProduct = id;
    _busySince = engine::Time::RealtimeSinceStartup();
    engine::Log::Info(std::string("IAP Provider ") + (_iapProvider != nullptr ? "StoreIAPProvider" : "none"));
    const IAPProductIDProductInfoEntry* entry = GetIAPProductInfoEntryByInGameProductId(id);
    if (entry == nullptr) {
        engine::Log::Warning("Product Not Found => " + IAPProductNames::Name(id));
        ClearBusy();
        return;
    }
    const std::string storeId = entry->crossPlatformProductID;
    // Raised before the provider is called, so listeners hear of the start before any result, even
    // one that the provider raises within the call.
    Safely("PurchaseStarted", [&] { PurchaseStarted.Raise(id, storeId); });
    if (_iapProvider == nullptr) {
        // No adapter was found: answered as a store that is not ready.
        OnPurchaseFailed(storeId, "IAP Provider Not Initialized!");
        return;
    }
    engine::Log::Info("IAP Purchase Called!");
    _iapProvider->Purchase(*entry);
}

void InAppPurchaseManager::Update() {
    // Measured on the real-time clock: with the default of 60, a purchase begun at 100.0 is given
    // up in the first frame at or after 160.0.
    if (_isBusy && engine::Time::RealtimeSinceStartup() - _busySince >= purchaseTimeoutSeconds) {
        // Copied first, because ClearBusy resets _busyProduct to None and the event below still
        // needs the id.
        const IAPInGameProductID id = _busyProduct;
        engine::Log::Warning("[InAppPurchaseManager] no answer for " + IAPProductNames::Name(id) + " after " +
                             std::to_string(static_cast<int>(purchaseTimeoutSeconds)) +
                             " s; the shop is freed (a late payment is still granted)");
        ClearBusy();
        Safely("PurchaseFailed", [&] { PurchaseFailed.Raise(id, TimedOutText); });
    }
    // Retried each frame, since nothing signals the moment at which granting becomes possible.
    if (!_queue.empty() && CanGrant()) FlushQueue();
}

// _busySince keeps its old value; it is read only while _isBusy is set, and Purchase writes it
// anew.
void InAppPurchaseManager::ClearBusy() {
    _isBusy = false;
    _busyProduct = IAPInGameProductID::None;
}

bool InAppPurchaseManager::CanGrant() const {
    // These two conditions hold even when canGrant is set: without a listener the resources would
    // go nowhere, and Deliver uses the SaveManager without checking it for null.
    if (!ResourcePurchased.HasListeners() || SaveManager::Instance() == nullptr) return false;
    if (canGrant) return canGrant();
    const GameManager* game = GameManager::Instance();
    // A scene without a GameManager counts as started.
    return game == nullptr || game->IsStarted();
}

// Does not require a running purchase, so payments that arrive after a timeout, after a deferral
// or at start-up take the same path.
void InAppPurchaseManager::OnPurchaseSuccess(const StorePurchase& purchase) {
    const IAPProductIDProductInfoEntry* entry = GetIAPProductInfoEntryByCrossPlatformId(purchase.productId);
    if (entry == nullptr) {
        // Not confirmed: a catalogue that lost the product must not lose the payment with it.
        engine::Log::Warning("IAP Product " + purchase.productId + " Not Found!");
        ClearBusy();
        return;
    }
    // Without a validator the purchase is refused, not let through.
    if (!_validator || !_validator->Validate(purchase)) {
        engine::Log::Error("[InAppPurchaseManager] the receipt of " + IAPProductNames::Name(entry->inGameProductID) +
                           " did not pass the check; nothing is granted");
        // Only the answer to the awaited product ends the wait. If the store delivers an old
        // IAPGem1 while IAPGem2 is being bought, the manager stays busy for IAPGem2.
        if (_busyProduct == entry->inGameProductID) ClearBusy();
        const IAPInGameProductID id = entry->inGameProductID;
        Safely("PurchaseFailed", [&] { PurchaseFailed.Raise(id, RejectedText); });
        return;
    }
    // This covers only purchases still in the queue; one that was already granted is recognised in
    // Deliver by its stored transaction id.
    for (const StorePurchase& queued : _queue)
        if (queued.transactionId == purchase.transactionId) return;  // delivered twice while waiting
    // Queued even when it could be granted at once, so that earlier deliveries go first.
    _queue.push_back(purchase);
    if (_busyProduct == entry->inGameProductID) ClearBusy();
    if (CanGrant()) FlushQueue();
    else engine::Log::Info("[InAppPurchaseManager] " + IAPProductNames::Name(entry->inGameProductID) +
                           " waits until it can be granted");
}

void InAppPurchaseManager::FlushQueue() {
    while (!_queue.empty() && CanGrant()) {
        // Copied and removed before delivery: listeners run inside Deliver and may call FlushQueue
        // or add to the queue, which would invalidate a reference or deliver the same purchase
        // twice. CanGrant is asked again for each purchase for the same reason.
        const StorePurchase purchase = _queue.front();
        _queue.erase(_queue.begin());
        Deliver(purchase);
    }
}

void InAppPurchaseManager::Deliver(const StorePurchase& purchase) {
    const IAPProductIDProductInfoEntry* found = GetIAPProductInfoEntryByCrossPlatformId(purchase.productId);
    if (found == nullptr) return;
    // A copy, because listeners run below and a call to BuildLookups from one of them would
    // destroy the entry in the map.
    const IAPProductIDProductInfoEntry entry = *found;
    SaveManager* save = SaveManager::Instance();
    std::set<std::string> granted = GrantedTransactions();
    // The grant is already in the save and only the confirmation is outstanding, so granting here
    // would pay out twice.
    if (granted.contains(purchase.transactionId)) {
        engine::Log::Info("[InAppPurchaseManager] " + IAPProductNames::Name(entry.inGameProductID) +
                          " was granted before; it is only confirmed now");
        Confirm(purchase);
        return;
    }
    // Catches a bundle that comes back under a different transaction id, which the check above
    // cannot recognise.
    if (entry.isBundle && save->IsBundleConsumed(entry.inGameProductID)) {
        engine::Log::Info("Alınmış bundle");
        Confirm(purchase);
        return;
    }
    // Consumable bundles are not recorded, so they can be bought and granted again.
    if (entry.isBundle && entry.productType == StoreProductType::NonConsumable)
        save->state.purchasedBundles.push_back(entry.inGameProductID);  // saved below, with its contents
    Safely("PurchaseSuccess", [&] { PurchaseSuccess.Raise(entry.inGameProductID, entry.crossPlatformProductID, entry.isBundle); });
    Grant(entry);
    // The grant and its transaction in one flush; confirmed only once both are on disk.
    granted.insert(purchase.transactionId);
    // Must come before Save, so that the id reaches the disk in the same flush as the grant; a
    // crash between two separate writes could leave one without the other.
    StoreGrantedTransactions(granted);
    save->Save(true);
    // Changes still pending after the forced save mean that the write failed. The purchase stays
    // unconfirmed, so the store keeps it.
    if (engine::SettingsStore::Main().HasPendingChanges()) {
        engine::Log::Error("[InAppPurchaseManager] the grant of " + IAPProductNames::Name(entry.inGameProductID) +
                           " could not be saved; the store delivers it again at the next start");
        return;
    }
    Confirm(purchase);
}

// Translates a catalogue entry into grant events. A bundle raises one event per offer in its
// record, so one with NoAds and a Collectable of count 50 raises NoAdsPurchased and then
// ResourcePurchased with 50. Other products are chosen by id.
void InAppPurchaseManager::Grant(const IAPProductIDProductInfoEntry& entry) {
    const IAPInGameProductID id = entry.inGameProductID;
    const IAPShopDataManager* offers = IAPShopDataManager::Instance();
    if (entry.isBundle) {
        const IAPBundleData* bundle = offers != nullptr ? offers->GetBundleData(id) : nullptr;
        if (bundle == nullptr) {
            engine::Log::Error("[InAppPurchaseManager] no bundle record for " + IAPProductNames::Name(id));
            return;
        }
        for (const BundleOffer& offer : bundle->bundleOfferTypes) {
            switch (offer.bundleOfferType) {
            case BundleOfferType::NoAds: Safely("NoAdsPurchased", [&] { NoAdsPurchased.Raise(id); }); break;
            case BundleOfferType::Collectable:
                Safely("ResourcePurchased", [&] { ResourcePurchased.Raise(id, offer.count, offer.collectableType); });
                break;
            case BundleOfferType::HeroCard:
                Safely("HeroCardPurchased", [&] { HeroCardPurchased.Raise(id, offer.count); });
                break;
            default: engine::Log::Error("[InAppPurchaseManager] an unknown bundle offer kind is skipped"); break;
            }
        }
        return;
    }
    if (id == IAPInGameProductID::NoAds) {
        Safely("NoAdsPurchased", [&] { NoAdsPurchased.Raise(id); });
        return;
    }
    // Relies on the gem ids being consecutive in the enumeration; an id inserted between IAPGem1
    // and IAPGem6 would be treated as a gem pack.
    if (id >= IAPInGameProductID::IAPGem1 && id <= IAPInGameProductID::IAPGem6) {
        const ShopIAPGemData* gems = offers != nullptr ? offers->GetGemData(id) : nullptr;
        if (gems == nullptr) {
            engine::Log::Error("[InAppPurchaseManager] no gem record for " + IAPProductNames::Name(id));
            return;
        }
        Safely("ResourcePurchased",
               [&] { ResourcePurchased.Raise(id, gems->gemCount, CollectableType::HardCurrencyGem); });
        return;
    }
    engine::Log::Error("[InAppPurchaseManager] " + IAPProductNames::Name(id) + " cannot be sold by the store");
}

void InAppPurchaseManager::Confirm(const StorePurchase& purchase) {
    // The store is told first and the id forgotten second: while the store may still deliver the
    // purchase, the id is what prevents a second grant.
    if (_iapProvider != nullptr) _iapProvider->ConfirmPurchase(purchase);
    std::set<std::string> granted = GrantedTransactions();
    // Forgotten at the next flush: the store no longer delivers it.
    if (granted.erase(purchase.transactionId) > 0) StoreGrantedTransactions(granted);
}

std::set<std::string> InAppPurchaseManager::GrantedTransactions() const {
    std::set<std::string> ids;
    // The last argument turns parse exceptions off: broken text yields a discarded value, which
    // fails the array check below. A missing key reads as an empty array.
    const engine::OrderedJson json =
        engine::OrderedJson::parse(engine::SettingsStore::Main().GetString(GrantedTransactionsKey, "[]"), nullptr, false);
    if (!json.is_array()) {
        engine::Log::Error(std::string("[InAppPurchaseManager] ") + GrantedTransactionsKey + " cannot be read");
        return ids;
    }
    for (const auto& id : json)
        if (id.is_string()) ids.insert(id.get<std::string>());
    return ids;
}

// Replaces the whole stored list and only changes the settings store in memory; Deliver follows it
// with a save. The ids {"b", "a"} are written as ["a","b"], in the order of the set.
void InAppPurchaseManager::StoreGrantedTransactions(const std::set<std::string>& ids) const {
    engine::OrderedJson json = engine::OrderedJson::array();
    for (const std::string& id : ids) json.push_back(id);
    engine::SettingsStore::Main().SetString(GrantedTransactionsKey, json.dump());
}

void InAppPurchaseManager::OnPurchaseFailed(const std::string& storeId, const std::string& reason) {
    const IAPProductIDProductInfoEntry* entry = GetIAPProductInfoEntryByCrossPlatformId(storeId);
    // Freed before the lookup, so an unknown store id cannot leave the manager busy, and before
    // the event, so a listener can start a new purchase at once.
    ClearBusy();
    if (entry == nullptr) {
        engine::Log::Warning("IAP Product " + storeId + " Not Found!");
        return;
    }
    const IAPInGameProductID id = entry->inGameProductID;
    Safely("PurchaseFailed", [&] { PurchaseFailed.Raise(id, reason); });
}

void InAppPurchaseManager::OnPurchaseDeferred(const std::string& storeId) {
    const IAPProductIDProductInfoEntry* entry = GetIAPProductInfoEntryByCrossPlatformId(storeId);
    // Approval may take long, so the wait ends here; the completed payment later arrives through
    // OnPurchaseSuccess.
    ClearBusy();
    if (entry == nullptr) return;
    const IAPInGameProductID id = entry->inGameProductID;
    Safely("PurchaseDeferred", [&] { PurchaseDeferred.Raise(id); });
}

void InAppPurchaseManager::RestorePurchases() {
    if (_iapProvider == nullptr) {
        Safely("RestoreFailed", [&] { RestoreFailed.Raise("IAP Provider Not Initialized!"); });
        return;
    }
    _iapProvider->RestorePurchases();
}

// Raises the same event as a store grant, so the same listeners pay it out, but with no receipt,
// queue, transaction id or save here.
void InAppPurchaseManager::PurchasedResourceWithoutIAP(IAPInGameProductID id, int amount, CollectableType type) {
    Safely("ResourcePurchased", [&] { ResourcePurchased.Raise(id, amount, type); });
}

// The pointer leads into the lookup map and is valid until the next BuildLookups; null means the
// catalogue lacks the id.
const IAPProductIDProductInfoEntry* InAppPurchaseManager::GetIAPProductInfoEntryByCrossPlatformId(const std::string& id) const {
    auto it = _productCrossPlatformIdProductInfoEntries.find(id);
    return it != _productCrossPlatformIdProductInfoEntries.end() ? &it->second : nullptr;
}

const IAPProductIDProductInfoEntry* InAppPurchaseManager::GetIAPProductInfoEntryByInGameProductId(IAPInGameProductID id) const {
    auto it = _productInGameIdProductInfoEntries.find(id);
    return it != _productInGameIdProductInfoEntries.end() ? &it->second : nullptr;
}

namespace {
// Searches the catalogue list itself, so the price queries do not depend on BuildLookups having
// run.
const IAPProductIDProductInfoEntry* FirstEntry(const std::vector<IAPProductIDProductInfoEntry>& list, IAPInGameProductID id) {
    for (const auto& e : list)
        if (e.inGameProductID == id) return &e;
    return nullptr;
}
} // namespace

// An unknown product and a missing provider both give 0, the value the provider itself uses for a
// price not yet known.
std::int64_t InAppPurchaseManager::GetPrice(IAPInGameProductID id) const {
    const auto* e = FirstEntry(productsAndIds, id);
    return e != nullptr && _iapProvider != nullptr ? _iapProvider->GetPrice(*e) : 0;
}

// Empty in the cases where GetPrice gives 0 without asking the provider, so callers need one check
// for a price that is not available.
std::string InAppPurchaseManager::GetPriceString(IAPInGameProductID id) const {
    const auto* e = FirstEntry(productsAndIds, id);
    return e != nullptr && _iapProvider != nullptr ? _iapProvider->GetPriceString(*e) : std::string();
}

std::string InAppPurchaseManager::GetCurrencyType(IAPInGameProductID id) const {
    const auto* e = FirstEntry(productsAndIds, id);
    return e != nullptr && _iapProvider != nullptr ? _iapProvider->GetCurrencyType(*e) : std::string();
}

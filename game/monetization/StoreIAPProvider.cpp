/*
 * Carries purchases between the game's purchase interface and the platform store. Initialize
 * registers the adapter as the store's listener; the store then answers through the OnStore
 * methods, which log the answer and pass purchase results on as events. The store and its ready
 * flag live in StoreConnection, not here, so an adapter made after a scene reload finds the store
 * already ready. Purchase and RestorePurchases refuse to work before that flag is set and report
 * the refusal through their failure events.
 */
#include "monetization/StoreIAPProvider.h"

#include <exception>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "monetization/StoreConnection.h"

using engine::services::StorePurchase;

engine::services::IStoreService* StoreIAPProvider::Store() { return StoreConnection::Current().Store(); }

bool StoreIAPProvider::IsInitialized() { return StoreConnection::Current().IsReady(); }

// Only an adapter that registered itself takes the listener away, as the store would otherwise
// keep a pointer to a destroyed object. Store() goes through the current runtime, so that has to
// be checked first during shutdown. The ready flag is left set for the next adapter.
void StoreIAPProvider::OnDestroy() {
    // The store keeps answering: a later adapter takes its calls, none reaches this one.
    if (_listening && engine::Runtime::HasCurrent())
        if (engine::services::IStoreService* store = Store()) store->Initialize(nullptr);
    _listening = false;
}

template <class Action>
void StoreIAPProvider::Guarded(const char* what, const std::string& productId, Action&& action) {
    // An exception with text "x" while handling "gem1" is logged and raises PurchaseFailed with
    // "gem1" and "Internal error: x". An empty product id means log only. The second catch takes
    // thrown values that do not derive from std::exception.
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[StoreIAPProvider] ") + what + " of '" + productId + "' failed: " + e.what());
        if (!productId.empty()) PurchaseFailed.Raise(productId, std::string("Internal error: ") + e.what());
    } catch (...) {
        engine::Log::Error(std::string("[StoreIAPProvider] ") + what + " of '" + productId + "' failed");
        if (!productId.empty()) PurchaseFailed.Raise(productId, "Internal error");
    }
}

void StoreIAPProvider::Initialize(const std::vector<IAPProductIDProductInfoEntry>& /*products*/) {
    engine::Log::Info("Init started iap provider");
    engine::services::IStoreService* store = Store();
    if (store == nullptr) {
        engine::Log::Error("[StoreIAPProvider] no store service connected; purchases fail until one is");
        return;
    }
    // The products are the store's own catalogue here; the adapter listens from now on.
    _listening = true;
    store->Initialize(this);
}

void StoreIAPProvider::OnStoreInitialized() {
    engine::Log::Info("OnInitialized: PASS");
    // Opens the gate for Purchase, RestorePurchases and the price getters.
    StoreConnection::Current().SetReady(true);
}

void StoreIAPProvider::OnStoreInitializeFailed(const std::string& reason) {
    engine::Log::Warning("OnInitializeFailed InitializationFailureReason: " + reason);
}

void StoreIAPProvider::Purchase(const IAPProductIDProductInfoEntry& product) {
    const std::string& id = product.crossPlatformProductID;
    // Ready also implies that a store is connected, so the Store() calls below need no null check
    // of their own. Refusals are raised before this method returns, so a caller must have its own
    // state set up before calling; the outcome of a started purchase comes through the OnStore
    // methods.
    if (!IsInitialized()) {
        engine::Log::Warning(NotInitializedText);
        PurchaseFailed.Raise(id, NotInitializedText);
        return;
    }
    engine::Log::Info("IAP Provider Purchase");
    const engine::services::StoreProduct* storeProduct = Store()->FindProduct(id);
    if (storeProduct == nullptr || !storeProduct->availableToPurchase) {
        engine::Log::Warning(NotPurchasingText);
        PurchaseFailed.Raise(id, NotPurchasingText);
        return;
    }
    engine::Log::Info("Purchasing product asychronously: '" + id + "'");
    Store()->InitiatePurchase(id);
}

void StoreIAPProvider::OnStorePurchase(const StorePurchase& purchase) {
    // The id is passed so that a grant that throws ends as a reported failure instead of leaving
    // the buyer's request without an answer.
    Guarded("ProcessPurchase", purchase.productId, [&] { PurchaseSuccess.Raise(purchase); });
}

void StoreIAPProvider::OnStorePurchaseFailed(const std::string& productId, engine::services::StoreFailureReason reason,
                                             const std::string& message) {
    engine::Log::Warning("OnPurchaseFailed: FAIL. Product: '" + productId +
                         "', PurchaseFailureReason: " + engine::services::StoreFailureReasonName(reason));
    // Guarded gets no product id here: with one, a throwing PurchaseFailed listener would cause
    // PurchaseFailed to be raised a second time.
    Guarded("OnPurchaseFailed", std::string(), [&] { PurchaseFailed.Raise(productId, message); });
}

void StoreIAPProvider::OnStorePurchaseDeferred(const std::string& productId) {
    engine::Log::Info("Purchase deferred: '" + productId + "'");
    Guarded("OnPurchaseDeferred", std::string(), [&] { PurchaseDeferred.Raise(productId); });
}

void StoreIAPProvider::RestorePurchases() {
    if (!IsInitialized()) {
        RestoreFailed.Raise(NotInitializedText);
        return;
    }
    if (!Store()->SupportsRestore()) {
        RestoreFailed.Raise(RestoreUnsupportedText);
        return;
    }
    engine::Log::Info("RestorePurchases started ...");
    // The answer may come after a scene reload has destroyed this adapter, so the callback holds a
    // handle and checks it instead of capturing `this`. A true result is only logged.
    engine::Handle<StoreIAPProvider> self(this);
    Store()->RestoreTransactions([self](bool result) {
        engine::Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                          ". If no further messages, no purchases available to restore.");
        if (StoreIAPProvider* provider = self.Get(); provider != nullptr && !result)
            provider->RestoreFailed.Raise(RestoreFailedText);
    });
}

void StoreIAPProvider::ConfirmPurchase(const StorePurchase& purchase) {
    if (engine::services::IStoreService* store = Store()) store->ConfirmPurchase(purchase.transactionId);
}

bool StoreIAPProvider::VerifyReceipt(const StorePurchase& purchase) const {
    engine::services::IStoreService* store = Store();
    // Without a store a receipt counts as not verified.
    return store != nullptr && store->VerifyReceipt(purchase);
}

const engine::services::StoreProduct* StoreIAPProvider::Product(const IAPProductIDProductInfoEntry& product) const {
    // Null before the store is ready or for an unknown id; the three getters below turn that into
    // 0 or an empty text, so callers can ask at any time.
    return IsInitialized() ? Store()->FindProduct(product.crossPlatformProductID) : nullptr;
}

std::int64_t StoreIAPProvider::GetPrice(const IAPProductIDProductInfoEntry& product) const {
    const auto* p = Product(product);
    return p != nullptr ? p->priceMinorUnits : 0;
}

std::string StoreIAPProvider::GetPriceString(const IAPProductIDProductInfoEntry& product) const {
    const auto* p = Product(product);
    return p != nullptr ? p->priceText : std::string();
}

std::string StoreIAPProvider::GetCurrencyType(const IAPProductIDProductInfoEntry& product) const {
    const auto* p = Product(product);
    return p != nullptr ? p->currency : std::string();
}

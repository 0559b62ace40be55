/*
 * Passes a purchase only if it has a receipt and a transaction id and the provider verifies the
 * receipt.
 */
#include "monetization/LocalReceiptValidator.h"

#include "monetization/IIAPProvider.h"

bool LocalReceiptValidator::Validate(const engine::services::StorePurchase& purchase) const {
    return !purchase.receipt.empty() && !purchase.transactionId.empty() && _provider.VerifyReceipt(purchase);
}

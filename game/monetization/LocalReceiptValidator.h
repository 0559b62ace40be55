#pragma once
// The receipt check of the local store: a receipt is genuine when the store that answered issued it for that
// product and transaction. A real game asks its server here.
#include "monetization/IReceiptValidator.h"

class IIAPProvider;

class LocalReceiptValidator : public IReceiptValidator {
public:
    explicit LocalReceiptValidator(const IIAPProvider& provider) : _provider(provider) {}
    bool Validate(const engine::services::StorePurchase& purchase) const override;

private:
    const IIAPProvider& _provider;
};

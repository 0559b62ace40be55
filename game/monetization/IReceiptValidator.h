#pragma once
// Checks a purchase's receipt before anything is granted for it.
#include "engine/services/IStoreService.h"

class IReceiptValidator {
public:
    virtual ~IReceiptValidator() = default;
    virtual bool Validate(const engine::services::StorePurchase& purchase) const = 0;
};

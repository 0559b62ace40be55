#pragma once
// The names of the product ids as content files and log lines write them.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/IAPInGameProductID.h"

class IAPProductNames {
public:
    /// "NoAds", "IAPGem1", ...; "Unknown(<value>)" for a value outside the enumeration.
    static std::string Name(IAPInGameProductID id);
    static std::optional<IAPInGameProductID> FromName(std::string_view name);
    /// Only these may be sold by the store: the ad removal, the two bundles and the six gem packs.
    static bool IsStoreProduct(IAPInGameProductID id);
};

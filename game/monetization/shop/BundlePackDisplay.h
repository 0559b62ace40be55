#pragma once
// One bundle card: its name, a label per kind of content it shows, its price and its buy button.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/CollectableType.h"
#include "foundation/IAPInGameProductID.h"
#include "monetization/ShopOfferRecords.h"

class BundlePackDisplay : public engine::Component {
public:
    struct BundleTmp {
        engine::Handle<engine::ui::Text> collectableCountTmp;
        BundleOfferType bundleOfferType = BundleOfferType::Collectable;
        CollectableType collectableType = CollectableType::Coin;
    };

    IAPInGameProductID iapInGameProductID = IAPInGameProductID::None;
    std::vector<BundleTmp> bundleTmpList;
    engine::Handle<engine::ui::Text> bundleName;
    engine::Handle<engine::ui::Button> buyBundleButton;
    engine::Handle<engine::ui::Text> bundleCost;

    /// Fills the card from its record; a content without a label on the card is logged.
    void Init(const IAPBundleData& record);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

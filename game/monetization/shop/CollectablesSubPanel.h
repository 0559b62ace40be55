#pragma once
// Wood, meat and crystal packs bought with gems: the i-th card sells the i-th resource record.
#include <vector>

#include "monetization/shop/IAPShopSubPanel.h"

class CollectablesSubPanel : public IAPShopSubPanel {
public:
    std::vector<IAPUiDisplay> collectableDisplays;

protected:
    void OnEnable() override;
    void OnDisable() override { ClearListeners(collectableDisplays); }
};

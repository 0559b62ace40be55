#pragma once
// Gem packs for real money: the i-th card sells the i-th gem record.
#include <vector>

#include "monetization/shop/IAPShopSubPanel.h"

class GemsIAPSubPanel : public IAPShopSubPanel {
public:
    std::vector<IAPUiDisplay> gemDisplays;

protected:
    void OnEnable() override;
    void OnDisable() override { ClearListeners(gemDisplays); }
};

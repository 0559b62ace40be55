#pragma once
// Bundles for real money, one card per bundle record. A bought non-consumable bundle's card is retired
// (hidden) and the panel shrinks to the cards left: height = cards x CardHeight + 200.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "monetization/shop/IAPShopSubPanel.h"

class BundlePackDisplay;

class BundlePacksSubPanel : public IAPShopSubPanel {
public:
    static constexpr float CardHeight = 550.0f;
    static constexpr float Width = 1000.0f;

    std::vector<engine::Handle<BundlePackDisplay>> bundlePackDisplays;
    /// Called after every layout change (the shop stacks its sections again).
    std::function<void()> onLayoutChanged;

    int ActiveBundles() const { return _activeBundles; }
    /// Hides a card; with every card of its parent retired the parent goes too (at once with `isNoAds`).
    void SetBundleDeActive(engine::GameObject& card, bool isNoAds);
    void SetLayoutGroup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildCards();
    BundlePackDisplay* CardFor(IAPInGameProductID id) const;

    int _activeBundles = 0;
};

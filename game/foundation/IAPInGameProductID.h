#pragma once
// The store's product ids. The values are stored in the save (SaveState::purchasedBundles), so they are part of
// the save format and never change.
#include <cstdint>

enum class IAPInGameProductID : std::int32_t {
    None = 0,
    NoAds = 10,
    StarterPack = 11,
    LegendaryHeroPackage = 12,
    IAPGem1 = 151,
    IAPGem2 = 152,
    IAPGem3 = 153,
    IAPGem4 = 154,
    IAPGem5 = 155,
    IAPGem6 = 156,
    Coin1 = 201,
    Coin2 = 202,
    Coin3 = 203,
    Wood = 301,
    Meat = 302,
    Crystal = 303,
};

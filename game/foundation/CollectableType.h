#pragma once
// The resource types. The values are stored in saves and content.

enum class CollectableType : int {
    Wood = 0,
    Crystal = 1,
    Meat = 2,
    Coin = 3,
    HardCurrencyGem = 4,  ///< gems, the paid currency
    RedCrystal = 5,
};

/// How many types there are (values 0 to CollectableTypeCount - 1).
inline constexpr int CollectableTypeCount = 6;

constexpr bool IsKnownCollectableType(int value) { return value >= 0 && value < CollectableTypeCount; }

#pragma once
#include "heroes/ECharacterType.h"

/// Orders hero types for rosters: higher rarity first, then higher combat points. Types without a
/// definition come last. Equal rarity and CP compare equal (no defined order among them).
class CharacterCPComparer {
public:
    /// Negative when a comes first, positive when b does, 0 when equal.
    int Compare(ECharacterType a, ECharacterType b) const;
    /// Strict weak ordering for std::sort.
    bool operator()(ECharacterType a, ECharacterType b) const { return Compare(a, b) < 0; }
};

#pragma once
// Hero types by the names content files use ("SpaceSoldier", ...).
#include <span>
#include <string_view>

#include "heroes/ECharacterType.h"

class HeroTypeNames {
public:
    /// The type of that name, or None.
    static ECharacterType Find(std::string_view name);
    /// The name of a known type, or "" (None and unknown values).
    static std::string_view Name(ECharacterType type);
    /// Every name, indexed by the type's value.
    static std::span<const std::string_view> All();
};

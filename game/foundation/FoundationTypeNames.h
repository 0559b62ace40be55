#pragma once
// The content names of the resource and particle types (the enumerator names), in value order: the name at
// index i is the type with value i.
#include <span>
#include <string>
#include <string_view>

#include "foundation/CollectableType.h"

class FoundationTypeNames {
public:
    static std::span<const std::string_view> CollectableTypeNames();
    static std::span<const std::string_view> ParticleTypeNames();
    /// The content name of a resource type; its number for a value outside the enumeration.
    static std::string CollectableTypeName(CollectableType type);
};

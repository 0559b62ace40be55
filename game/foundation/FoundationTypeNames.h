#pragma once
// The content names of the resource and particle types (the enumerator names), in value order: the name at
// index i is the type with value i.
#include <span>
#include <string_view>

class FoundationTypeNames {
public:
    static std::span<const std::string_view> CollectableTypeNames();
    static std::span<const std::string_view> ParticleTypeNames();
};

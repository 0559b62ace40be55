#pragma once
namespace Zubaris::Utilities {

/// A value with a pick weight.
struct WeightedValue {
    int value = 0;
    int weight = 0;

    constexpr WeightedValue() = default;
    constexpr WeightedValue(int value_, int weight_) : value(value_), weight(weight_) {}
};

} // namespace Zubaris::Utilities

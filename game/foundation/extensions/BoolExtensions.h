#pragma once
namespace Kelvo::Extensions {

// Turns a bool into 1 or 0, also at compile time.
class BoolExtensions {
public:
    static constexpr int ToInt(bool value) { return value ? 1 : 0; }
};

} // namespace Kelvo::Extensions

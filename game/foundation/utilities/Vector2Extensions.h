#pragma once
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Zubaris::Utilities {

class Vector2Extensions {
public:
    static constexpr engine::Vector2 ChangeX(engine::Vector2 v, float value) { return {value, v.y}; }
    static constexpr engine::Vector2 ChangeY(engine::Vector2 v, float value) { return {v.x, value}; }
    /// (x, 0, y).
    static constexpr engine::Vector3 ConvertToXZ(engine::Vector2 v) { return {v.x, 0.0f, v.y}; }
    /// -1, 0 or 1 as the first vector is shorter than, as long as, or longer than the second.
    static int MagnitudeComparison(engine::Vector2 a, engine::Vector2 b) {
        float la = a.SqrMagnitude(), lb = b.SqrMagnitude();
        return la < lb ? -1 : (la > lb ? 1 : 0);
    }
    /// "{name} x: {x} , y: {y}".
    static std::string ToNicerString(engine::Vector2 vector, const std::string& vectorName);
    static void DebugLog(engine::Vector2 vector, const std::string& vectorName);
};

} // namespace Zubaris::Utilities

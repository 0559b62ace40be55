/*
 * Returns a recolored copy; the parameter is by value, so the caller's color stays unchanged.
 */
#pragma once
#include "engine/math/Color.h"

namespace Zubaris::Utilities {

class ColorExtensions {
public:
    static constexpr engine::Color ChangeAlpha(engine::Color color, float value) {
        color.a = value;
        return color;
    }
};

} // namespace Zubaris::Utilities

/*
 * Wraps an angle by whole turns computed in one go: with limits -180 and 180, 540 loses two turns
 * and gives -180.
 */
#include "foundation/utilities/FloatExtensions.h"

#include <cmath>

namespace Zubaris::Utilities {

float FloatExtensions::AngleFix(float angle, float min, float max) {
    if (!std::isfinite(angle) || !std::isfinite(min) || !std::isfinite(max)) return angle;
    double a = angle;
    if (a < min) a += 360.0 * std::ceil((min - a) / 360.0);
    if (a >= max) a -= 360.0 * (std::floor((a - max) / 360.0) + 1.0);
    return static_cast<float>(a);
}

} // namespace Zubaris::Utilities

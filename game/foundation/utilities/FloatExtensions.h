#pragma once
namespace Zubaris::Utilities {

class FloatExtensions {
public:
    /// Clamps `value` to [min, max] (below min gives min first, then above max gives max) and maps it
    /// linearly onto [minNew, maxNew]. When min equals max the result is maxNew. The two ordered
    /// comparisons keep reversed ranges defined: the result never leaves the interval between minNew
    /// and maxNew.
    static float Remap(float value, float min, float max, float minNew, float maxNew) {
        if (min == max) return maxNew;
        float clamped = value;
        if (clamped < min) clamped = min;
        else if (clamped > max) clamped = max;
        return minNew + (maxNew - minNew) * (clamped - min) / (max - min);
    }

    /// Adds 360 while the angle is below `min`, then subtracts 360 while it is at or above `max`
    /// (computed in whole turns, so huge or infinite angles cannot loop). When max - min is under 360
    /// the result can end below min.
    static float AngleFix(float angle, float min, float max);
};

} // namespace Zubaris::Utilities

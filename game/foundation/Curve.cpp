/*
 * Finds the two neighbouring keys around a time and blends their values and tangents.
 */
#include "foundation/Curve.h"

#include <cstddef>

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    std::size_t i = 1;
    while (i < keys.size() && keys[i].time < time) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float t = (time - a.time) / span;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are slopes per unit of time, so span scales them to this segment. At t = 0.5 the
    // weights are 0.5, 0.125, 0.5 and -0.125.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

Curve Curve::Linear() { return Curve{{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}}; }

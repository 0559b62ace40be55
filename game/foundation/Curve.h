#pragma once
// A curve of key frames with tangents, as the editor draws it: cubic Hermite between neighbouring keys,
// flat beyond the first and last key. Used for the player level's experience table.
#include <vector>

struct Curve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;   ///< slope arriving at the key
        float outTangent = 0.0f;  ///< slope leaving the key
    };
    std::vector<Key> keys;  ///< in ascending time

    /// The value at `time`; 0 without keys.
    float Evaluate(float time) const;
    /// A straight line from (0, 0) to (1, 1).
    static Curve Linear();
};

#pragma once

/// An index that wraps around a length in both directions.
struct IndexCounter {
    int length = 0;
    int index = 0;

    IndexCounter() = default;
    IndexCounter(int length_, int startIndex) : length(length_), index(startIndex) {}

    /// index + 1, or 0 past the end.
    int IncreaseIndex() {
        index = index + 1 < length ? index + 1 : 0;
        return index;
    }
    /// index - 1, or length - 1 below 0.
    int DecreaseIndex() {
        index = index - 1 < 0 ? length - 1 : index - 1;
        return index;
    }
};

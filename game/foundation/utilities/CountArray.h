#pragma once
// A list handed out one element at a time, in order, wrapping around (optionally reshuffled at each
// wrap so that a round never repeats the previous order's positions).
#include <string>
#include <vector>

#include "foundation/utilities/ArrayExtensions.h"

namespace Zubaris::Utilities {

template <class T>
class CountArray {
public:
    int currentIndex = 0;     ///< next element to hand out
    std::vector<T> array;     ///< editor data
    bool shuffleOnLoop = false;

    virtual ~CountArray() = default;

    /// The element at the current index, then advances; past the end the index goes back to 0 and,
    /// with shuffleOnLoop, the array is shuffled. The first round keeps the stored order. An empty
    /// array gives the default value.
    T GetNext() {
        if (array.empty()) return T{};
        if (currentIndex < 0 || currentIndex >= static_cast<int>(array.size())) currentIndex = 0;
        T value = array[currentIndex];
        ++currentIndex;
        if (currentIndex >= static_cast<int>(array.size())) {
            currentIndex = 0;
            if (shuffleOnLoop) ArrayExtensions::Shuffle(array);
        }
        return value;
    }
};

/// A component-typed count array; carries nothing of its own.
template <class T>
class CountArrayComponent : public CountArray<T> {};

class CountArrayString : public CountArray<std::string> {};
class CountArrayInt : public CountArray<int> {};
/// Sprites are named by their id in the UI atlas.
class CountArraySprite : public CountArray<std::string> {};

} // namespace Zubaris::Utilities

#pragma once
// Helpers over fixed-size sequences (std::vector, std::array, spans). Random picks use the game's
// shared generator, whose integer range excludes its top.
#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <span>
#include <utility>

#include "engine/random/Random.h"

namespace Zubaris::Utilities {

namespace detail {
/// True for a pointer-like value that holds null; plain values are never null.
template <class T>
bool IsNull(const T& value) {
    if constexpr (requires { value == nullptr; }) return value == nullptr;
    else return false;
}
template <class R>
int Count(const R& range) { return static_cast<int>(std::ranges::size(range)); }
} // namespace detail

/// A random-access sequence held by reference.
template <class R>
concept Sequence = std::ranges::random_access_range<R> && std::ranges::sized_range<R>;

template <class R>
using ElementOf = std::ranges::range_value_t<R>;

class ArrayExtensions {
public:
    using SwapCallback = std::function<void(int, int)>;

    /// Stable bubble sort by the elements' own `<`: ascending, or descending when `reversed`.
    /// After each swap of neighbours i and i + 1, `onSwapped(i, i + 1)` is called when given.
    template <Sequence R>
    static void BubbleSort(R&& arr, bool reversed = false, const SwapCallback& onSwapped = {}) {
        const int n = detail::Count(arr);
        for (int pass = 0; pass < n - 1; ++pass) {
            bool swapped = false;
            for (int i = 0; i < n - 1 - pass; ++i) {
                // Strict order only, so equal elements keep their order.
                bool outOfOrder = reversed ? (arr[i] < arr[i + 1]) : (arr[i + 1] < arr[i]);
                if (!outOfOrder) continue;
                std::swap(arr[i], arr[i + 1]);
                swapped = true;
                if (onSwapped) onSwapped(i, i + 1);
            }
            if (!swapped) break;
        }
    }

    /// True when a non-null element equals `item`; a null item is never found.
    template <Sequence R, class U>
    static bool Contains(const R& array, const U& item) {
        if (detail::IsNull(item)) return false;
        for (const auto& e : array) {
            if (!detail::IsNull(e) && e == item) return true;
        }
        return false;
    }

    template <Sequence R, class F>
    static void ForEach(R&& array, F&& action) {
        for (auto& e : array) action(e);
    }

    /// The last element; an empty array gives the default value (callers never pass one).
    template <Sequence R>
    static ElementOf<R> GetLast(const R& array) {
        if (std::ranges::empty(array)) return {};
        return array[detail::Count(array) - 1];
    }

    /// An element at a random index from 0 to length - 1; an empty array gives the default value.
    template <Sequence R>
    static ElementOf<R> GetRandom(const R& array) {
        if (std::ranges::empty(array)) return {};
        return array[engine::Random::Range(0, detail::Count(array))];
    }

    template <Sequence R>
    static bool IsIndexInBound(const R& array, int index) {
        return index >= 0 && index < detail::Count(array);
    }

    /// In-place shuffle in which every element leaves its place: for k from the end down to 1, element
    /// k swaps with one at a random index in [0, k) (k itself never), so the result is one cycle
    /// through all positions. Arrays of 0 or 1 element are left alone.
    template <Sequence R>
    static void Shuffle(R&& array) { ShuffleWith(array, engine::Random::Shared()); }
    /// The same shuffle drawing from a given generator.
    template <Sequence R>
    static void ShuffleWith(R&& array, engine::RandomGenerator& generator) {
        for (int k = detail::Count(array) - 1; k >= 1; --k) {
            std::swap(array[k], array[generator.Range(0, k)]);
        }
    }

    /// Exchanges two elements; indices outside the array are ignored.
    template <Sequence R>
    static void Swap(R&& array, int firstIndex, int secondIndex) {
        if (!IsIndexInBound(array, firstIndex) || !IsIndexInBound(array, secondIndex)) return;
        std::swap(array[firstIndex], array[secondIndex]);
    }

    /// For an ascending array: how many entries are at most `key` (0 for an empty array or a key below
    /// the first entry, the length for a key above the last; an exact hit at m gives m + 1).
    static int BinarySearchClosestBelow(std::span<const int> inputArray, int key) {
        return static_cast<int>(std::upper_bound(inputArray.begin(), inputArray.end(), key) - inputArray.begin());
    }
};

} // namespace Zubaris::Utilities

#pragma once
// Helpers over growable lists (std::vector). Picks from an empty list give the element's default
// value (none, 0, the zero vector).
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "engine/random/Random.h"
#include "foundation/utilities/ArrayExtensions.h"

namespace Zubaris::Utilities {

class ListExtensions {
public:
    template <class T>
    static void BubbleSort(std::vector<T>& list, bool reversed = false,
                           const ArrayExtensions::SwapCallback& onSwapped = {}) {
        ArrayExtensions::BubbleSort(list, reversed, onSwapped);
    }

    /// Removes and returns the element at `index`; an empty list or an index outside it gives the
    /// default value and changes nothing.
    template <class T>
    static T GetAndRemoveAt(std::vector<T>& list, int index) {
        if (index < 0 || index >= static_cast<int>(list.size())) return T{};
        T value = std::move(list[index]);
        list.erase(list.begin() + index);
        return value;
    }

    template <class T>
    static T GetLast(const std::vector<T>& list) { return ArrayExtensions::GetLast(list); }

    template <class T>
    static T GetRandom(const std::vector<T>& list) { return ArrayExtensions::GetRandom(list); }

    template <class T>
    static T GetRandomAndRemove(std::vector<T>& list) {
        if (list.empty()) return T{};
        return GetAndRemoveAt(list, engine::Random::Range(0, static_cast<int>(list.size())));
    }

    /// Removes and returns the last element; empty: the default value.
    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) return T{};
        T value = std::move(list.back());
        list.pop_back();
        return value;
    }

    /// Removes the first element that matches; true when one was removed.
    template <class T, class Match>
    static bool RemoveWhere(std::vector<T>& list, Match&& match) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (match(*it)) {
                list.erase(it);
                return true;
            }
        }
        return false;
    }

    /// Like ArrayExtensions::Shuffle (no element stays in place) but with a freshly seeded generator
    /// of its own, so the shared sequence is untouched.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::random_device device;
        engine::RandomGenerator generator((static_cast<uint64_t>(device()) << 32) ^ device());
        ArrayExtensions::ShuffleWith(list, generator);
    }

    template <class T>
    static void Swap(std::vector<T>& list, int firstIndex, int secondIndex) {
        ArrayExtensions::Swap(list, firstIndex, secondIndex);
    }
};

} // namespace Zubaris::Utilities

#pragma once
// The extension library's array helpers (carried with the game; its own code does not call them).
// Functions whose result is a new array return a std::vector.
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "foundation/utilities/ArrayExtensions.h"

namespace Kelvo::Extensions {

using Zubaris::Utilities::ElementOf;
using Zubaris::Utilities::Sequence;

class ArrayExtensions {
public:
    template <Sequence R, class T>
    static R& Fill(R& array, const T& fillVar) {
        for (auto& e : array) e = fillVar;
        return array;
    }

    /// The first element for which `condition` holds; none found: the default value.
    template <Sequence R, class F>
    static ElementOf<R> Find(const R& array, F&& condition) {
        for (const auto& e : array) {
            if (condition(e)) return e;
        }
        return {};
    }

    template <Sequence R, class F>
    static std::vector<ElementOf<R>> FindAll(const R& array, F&& condition) {
        std::vector<ElementOf<R>> out;
        for (const auto& e : array) {
            if (condition(e)) out.push_back(e);
        }
        return out;
    }

    /// The element with the greatest key; ties keep the earliest; empty: the default value.
    template <Sequence R, class F>
    static ElementOf<R> GetMax(const R& array, F&& condition) { return Extreme(array, condition, true); }
    /// The element with the least key; ties keep the earliest; empty: the default value.
    template <Sequence R, class F>
    static ElementOf<R> GetMin(const R& array, F&& condition) { return Extreme(array, condition, false); }

    /// A new array one longer with a default slot at `index` (which may equal the length). An index
    /// outside 0..length logs an error and returns the array unchanged.
    template <Sequence R>
    static std::vector<ElementOf<R>> InsertAt(const R& array, int index) {
        std::vector<ElementOf<R>> out(std::begin(array), std::end(array));
        if (index < 0) {
            engine::Log::Error("Index is less than zero. Array is not modified");
            return out;
        }
        if (index > static_cast<int>(out.size())) {
            engine::Log::Error("Index exceeds array length. Array is not modified");
            return out;
        }
        out.insert(out.begin() + index, ElementOf<R>{});
        return out;
    }

    /// A new array without the element at `index`; an index outside the array logs an error and
    /// returns the array unchanged.
    template <Sequence R>
    static std::vector<ElementOf<R>> RemoveAt(const R& array, int index) {
        std::vector<ElementOf<R>> out(std::begin(array), std::end(array));
        if (index < 0) {
            engine::Log::Error("Index is less than zero. Array is not modified");
            return out;
        }
        if (index >= static_cast<int>(out.size())) {
            engine::Log::Error("Index exceeds array length. Array is not modified");
            return out;
        }
        out.erase(out.begin() + index);
        return out;
    }

    /// Stable in-place sort by key, ascending.
    template <Sequence R, class F>
    static R& OrderBy(R& array, F&& condition) { return SortByKey(array, condition, false); }
    /// Stable in-place sort by key, descending.
    template <Sequence R, class F>
    static R& OrderDescding(R& array, F&& condition) { return SortByKey(array, condition, true); }

    /// An element at a random index; empty: the default value.
    template <Sequence R>
    static ElementOf<R> RandomValue(const R& array) { return Zubaris::Utilities::ArrayExtensions::GetRandom(array); }

    template <Sequence R, class F>
    static auto Select(const R& array, F&& condition) {
        std::vector<std::decay_t<decltype(condition(*std::begin(array)))>> out;
        out.reserve(std::size(array));
        for (const auto& e : array) out.push_back(condition(e));
        return out;
    }

    /// In-place shuffle where an element may stay: element i swaps with a random index in [i, length).
    template <Sequence R>
    static R& Shuffle(R& array) {
        const int n = static_cast<int>(std::size(array));
        for (int i = 0; i < n; ++i) std::swap(array[i], array[engine::Random::Range(i, n)]);
        return array;
    }

    template <Sequence R>
    static bool WithinIndex(const R& obj, int index) { return Zubaris::Utilities::ArrayExtensions::IsIndexInBound(obj, index); }

private:
    template <class R, class F>
    static ElementOf<R> Extreme(const R& array, F& key, bool greatest) {
        if (std::empty(array)) return {};
        auto best = std::begin(array);
        for (auto it = std::next(best); it != std::end(array); ++it) {
            if (greatest ? (key(*best) < key(*it)) : (key(*it) < key(*best))) best = it;
        }
        return *best;
    }
    template <class R, class F>
    static R& SortByKey(R& array, F& key, bool descending) {
        // Neighbour swaps on strict order keep equal keys in place.
        const int n = static_cast<int>(std::size(array));
        for (int pass = 0; pass < n - 1; ++pass) {
            for (int i = 0; i < n - 1 - pass; ++i) {
                bool swap = descending ? (key(array[i]) < key(array[i + 1])) : (key(array[i + 1]) < key(array[i]));
                if (swap) std::swap(array[i], array[i + 1]);
            }
        }
        return array;
    }
};

} // namespace Kelvo::Extensions

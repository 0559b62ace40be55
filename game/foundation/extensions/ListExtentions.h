#pragma once
// The extension library's list helpers (carried with the game; its own code does not call them).
#include <numeric>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace Kelvo::Extensions {

class ListExtentions {
public:
    /// True when `subList` occurs as a contiguous run of `list`, searched from the last possible start
    /// backwards. An empty subList is a caller's error and is never found.
    template <class T>
    static bool ContainsSubList(const std::vector<T>& list, const std::vector<T>& subList) {
        if (subList.empty() || subList.size() > list.size()) return false;
        for (size_t start = list.size() - subList.size() + 1; start-- > 0;) {
            bool match = true;
            for (size_t j = 0; j < subList.size() && match; ++j) match = list[start + j] == subList[j];
            if (match) return true;
        }
        return false;
    }

    template <class T>
    static void Fill(std::vector<T>& array, const T& myVar) {
        for (auto& e : array) e = myVar;
    }

    /// An element at a random index; an empty list raises an index error.
    template <class T>
    static T RandomItem(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
        return list[engine::Random::Range(0, static_cast<int>(list.size()))];
    }

    /// Removes and returns an element at a random index; an empty list raises an index error.
    template <class T>
    static T RemoveRandom(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
        int index = engine::Random::Range(0, static_cast<int>(list.size()));
        T value = std::move(list[index]);
        list.erase(list.begin() + index);
        return value;
    }

    /// Removes every null element, scanning from the end.
    template <class T>
    static void RemoveNull(std::vector<T>& list) {
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i] == nullptr) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    /// In-place shuffle where an element may stay: element k swaps with a random index in [0, k].
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int k = static_cast<int>(list.size()) - 1; k >= 1; --k) {
            std::swap(list[k], list[engine::Random::Range(0, k + 1)]);
        }
    }

    /// The same shuffle with the shared generator seeded by `seed`; the generator's previous state is
    /// restored afterwards, so one seed always gives one order and the shared sequence is untouched.
    template <class T>
    static void Shuffle(std::vector<T>& list, int seed) {
        engine::RandomState saved = engine::Random::State();
        engine::Random::InitState(static_cast<uint64_t>(static_cast<int64_t>(seed)));
        Shuffle(list);
        engine::Random::SetState(saved);
    }

    template <class T>
    static void Swap(std::vector<T>& list, int i, int j) {
        if (i < 0 || j < 0 || i >= static_cast<int>(list.size()) || j >= static_cast<int>(list.size())) return;
        std::swap(list[i], list[j]);
    }

    /// Logs `stringBeforeList` followed by the integers joined with ", ".
    static void Print(const std::vector<int>& list, const std::string& stringBeforeList) {
        std::string text = stringBeforeList;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) text += ", ";
            text += std::to_string(list[i]);
        }
        engine::Log::Info(text);
    }

    static float Sum(const std::vector<float>& values) { return std::accumulate(values.begin(), values.end(), 0.0f); }
    /// Not a number for an empty list.
    static float Average(const std::vector<float>& values) {
        if (values.empty()) return std::numeric_limits<float>::quiet_NaN();
        return Sum(values) / static_cast<float>(values.size());
    }
};

} // namespace Kelvo::Extensions

#pragma once
// A serialised dictionary whose key and value lists are put in ascending key order after loading, so that
// KeyList().front() is the lowest key and KeyList().back() the highest. The map itself is not affected.
#include <cstddef>
#include <utility>

#include "SerializedDictionary.h"

template <class TKey, class TValue>
class SortedSerializedDictionary : public SerializedDictionary<TKey, TValue> {
public:
    void SwapValues(int i, int j) {
        auto& values = this->m_Values;
        if (i < 0 || j < 0 || static_cast<std::size_t>(i) >= values.size() || static_cast<std::size_t>(j) >= values.size())
            return;
        std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(j)]);
    }

    void OnAfterDeserialize() {
        SerializedDictionary<TKey, TValue>::OnAfterDeserialize();
        // A bubble sort of the keys; every swap of two keys swaps the same two values, keeping pairs together.
        auto& keys = this->m_Keys;
        for (std::size_t pass = 0; pass + 1 < keys.size(); ++pass) {
            for (std::size_t k = 0; k + 1 < keys.size() - pass; ++k) {
                if (keys[k + 1] < keys[k]) {
                    std::swap(keys[k], keys[k + 1]);
                    SwapValues(static_cast<int>(k), static_cast<int>(k + 1));
                }
            }
        }
    }
};

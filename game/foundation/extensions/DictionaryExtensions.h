#pragma once
namespace Kelvo::Extensions {

class DictionaryExtensions {
public:
    /// The first key, in the map's own order, whose value equals `value`; none: the default key.
    template <class Map, class V>
    static typename Map::key_type KeyByValue(const Map& dictionary, const V& value) {
        for (const auto& [key, v] : dictionary) {
            if (v == value) return key;
        }
        return typename Map::key_type{};
    }
};

} // namespace Kelvo::Extensions

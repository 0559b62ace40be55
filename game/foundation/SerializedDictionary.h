#pragma once
// A map that the JSON form stores as two parallel lists, "m_Keys" and "m_Values" (the i-th value belongs to
// the i-th key). The map enumerates in insertion order (replacing a value keeps its place). The lists are
// brought up to date only by the serialiser's hooks: OnBeforeSerialize copies the map into them, and
// OnAfterDeserialize rebuilds the map from them.
//
// Stored lists of different lengths, or a key stored twice, are damaged data: OnAfterDeserialize then throws
// SerializedDictionaryError, which fails the parse of the whole text (JsonSerializer::FromJson returns false).
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"

class SerializedDictionaryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class TKey, class TValue>
class SerializedDictionary {
public:
    using Entry = std::pair<TKey, TValue>;

    // The stored form (the field names are the save format's).
    std::vector<TKey> m_Keys;
    std::vector<TValue> m_Values;

    std::size_t Count() const { return _entries.size(); }
    bool ContainsKey(const TKey& key) const { return _index.find(key) != _index.end(); }

    /// The value under `key`, or null.
    TValue* Find(const TKey& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const TValue* Find(const TKey& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const TValue* found = Find(key);
        if (found == nullptr) return false;
        value = *found;
        return true;
    }

    /// Adds a new pair; false (nothing changed) when the key is there already.
    bool Add(const TKey& key, TValue value) {
        if (ContainsKey(key)) return false;
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
        return true;
    }
    /// Sets the value under `key`, adding the key at the end when it is new.
    void Set(const TKey& key, TValue value) {
        if (TValue* found = Find(key)) {
            *found = std::move(value);
            return;
        }
        Add(key, std::move(value));
    }
    /// The value under `key`, added as a default value at the end when the key is new.
    TValue& operator[](const TKey& key) {
        if (TValue* found = Find(key)) return *found;
        Add(key, TValue{});
        return _entries.back().second;
    }
    bool Remove(const TKey& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        std::size_t position = it->second;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        _index.erase(it);
        for (auto& [k, i] : _index)
            if (i > position) --i;
        return true;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    const std::vector<TKey>& KeyList() const { return m_Keys; }
    const std::vector<TValue>& ValueList() const { return m_Values; }

    void OnBeforeSerialize() {
        // Assigned over the lists of the save before, whose elements keep their room: a save of much the same
        // state copies its texts without allocating them again.
        m_Keys.resize(_entries.size());
        m_Values.resize(_entries.size());
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            m_Keys[i] = _entries[i].first;
            m_Values[i] = _entries[i].second;
        }
    }

    void OnAfterDeserialize() {
        Clear();
        if (m_Keys.size() != m_Values.size()) {
            throw SerializedDictionaryError("there are " + std::to_string(m_Keys.size()) + " keys and " +
                                            std::to_string(m_Values.size()) +
                                            " values after deserialization. Make sure that both key and value "
                                            "types are serializable.");
        }
        _entries.reserve(m_Keys.size());
        for (std::size_t i = 0; i < m_Keys.size(); ++i) {
            if (!Add(m_Keys[i], m_Values[i])) {
                Clear();
                throw SerializedDictionaryError("a key is stored twice in a dictionary (position " +
                                                std::to_string(i) + ")");
            }
        }
    }

private:
    std::vector<Entry> _entries;
    std::map<TKey, std::size_t> _index;
};
ENGINE_JSON_TEMPLATE_RECORD((class TKey, class TValue), (SerializedDictionary<TKey, TValue>), m_Keys, m_Values)

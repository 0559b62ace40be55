#pragma once
// Values read from a save are untrusted: a hand-edited or damaged save may hold negative counts, unknown enum
// values or indices past the end of a list. A SavedValueCheck brings such values into range (or tells the
// caller to skip them), writes one log line per fix, and when it goes out of scope after any fix asks the save
// store to keep the stored text unchanged under "save.unreadable", so the player's original data survives the
// next save.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/log/Log.h"

class SavedValueCheck {
public:
    /// `where` names the record in log lines ("save record", "record 'Managers'/3").
    explicit SavedValueCheck(std::string where) : _where(std::move(where)) {}
    ~SavedValueCheck();
    SavedValueCheck(const SavedValueCheck&) = delete;
    SavedValueCheck& operator=(const SavedValueCheck&) = delete;

    /// Raises `value` to `min` when below it. True when it was changed.
    template <class T>
    bool AtLeast(T& value, T min, std::string_view field) {
        if (!(value < min)) return false;
        Fixed(field, ToText(value), ToText(min));
        value = min;
        return true;
    }
    /// Clamps `value` into [min, max]. True when it was changed.
    template <class T>
    bool InRange(T& value, T min, T max, std::string_view field) {
        if (value < min) return AtLeast(value, min, field);
        if (!(max < value)) return false;
        Fixed(field, ToText(value), ToText(max));
        value = max;
        return true;
    }
    /// Notes an entry the caller leaves out (an unknown type, an index out of range).
    void Skipped(std::string_view field, std::string_view why);

    int Fixes() const { return _fixes; }

private:
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<long long>(value));
        else return std::to_string(value);
    }
    void Fixed(std::string_view field, const std::string& was, const std::string& now);

    std::string _where;
    int _fixes = 0;
};

#pragma once
#include <string>
#include <string_view>

namespace Zubaris::Utilities {

/// String comparison rules. The culture rules compare as the ordinal ones (the game's texts are ASCII
/// ids and labels); the ignore-case forms fold ASCII letters.
enum class StringComparison : int {
    CurrentCulture = 0,
    CurrentCultureIgnoreCase = 1,
    InvariantCulture = 2,
    InvariantCultureIgnoreCase = 3,
    Ordinal = 4,
    OrdinalIgnoreCase = 5,
};

class StringExtensions {
public:
    /// True when `substring` occurs in `str` under `comp`. A null substring raises an argument-null
    /// error "substring cannot be null."; an unknown comparison an argument error.
    static bool Contains(std::string_view str, const char* substring, StringComparison comp);
    static bool Contains(std::string_view str, std::string_view substring, StringComparison comp);
    /// `str` without the digits 0-9.
    static std::string RemoveNumeric(std::string_view str);
};

} // namespace Zubaris::Utilities

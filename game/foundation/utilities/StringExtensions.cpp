/*
 * Substring search under a chosen comparison rule, and removal of digits. The null-checking form
 * of Contains forwards to the string_view form, where the rule picks either an exact byte search
 * or one that folds case a byte at a time.
 */
#include "foundation/utilities/StringExtensions.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Zubaris::Utilities {

bool StringExtensions::Contains(std::string_view str, const char* substring, StringComparison comp) {
    // Checked before the forward, since building a string_view from a null pointer is undefined
    // behaviour.
    if (substring == nullptr) throw std::invalid_argument("substring cannot be null.");
    return Contains(str, std::string_view(substring), comp);
}

bool StringExtensions::Contains(std::string_view str, std::string_view substring, StringComparison comp) {
    switch (comp) {
        case StringComparison::CurrentCulture:
        case StringComparison::InvariantCulture:
        case StringComparison::Ordinal:
            return str.find(substring) != std::string_view::npos;
        case StringComparison::CurrentCultureIgnoreCase:
        case StringComparison::InvariantCultureIgnoreCase:
        case StringComparison::OrdinalIgnoreCase: {
            // The unsigned char parameters keep bytes from 0x80 up non-negative, as std::tolower
            // requires.
            auto folded = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
            return std::search(str.begin(), str.end(), substring.begin(), substring.end(), folded) != str.end();
        }
    }
    // Reached when an integer outside 0 to 5 was cast to the enum.
    throw std::invalid_argument("comp is not a member of StringComparison");
}

std::string StringExtensions::RemoveNumeric(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (char c : str) {
        // "a1b22" gives "ab"; a minus sign or decimal point stays.
        if (c < '0' || c > '9') out.push_back(c);
    }
    return out;
}

} // namespace Zubaris::Utilities

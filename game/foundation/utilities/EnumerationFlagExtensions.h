#pragma once
// Bit-flag helpers over enumerations stored as 32-bit integers. Other enumerations are refused with
// an argument error naming the enumeration.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zubaris::Utilities {

namespace detail {
/// The unqualified name of an enumeration type, read from the compiler's function signature.
template <class E>
std::string EnumName() {
    std::string_view sig = __PRETTY_FUNCTION__;
    auto start = sig.find("E = ");
    if (start == std::string_view::npos) return "enum";
    start += 4;
    auto end = sig.find_first_of(";]", start);
    std::string_view name = sig.substr(start, end - start);
    auto colon = name.rfind("::");
    if (colon != std::string_view::npos) name = name.substr(colon + 2);
    return std::string(name);
}
template <class E>
constexpr bool IsInt32Enum() {
    if constexpr (std::is_enum_v<E>) return sizeof(std::underlying_type_t<E>) == 4;
    else return false;
}
inline std::string Format(std::string_view pattern, const std::string& name) {
    std::string out(pattern);
    auto at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, name);
    return out;
}
} // namespace detail

class EnumerationFlagExtensions {
public:
    template <class E>
    static E AddFlag(E type, E value) {
        if constexpr (!detail::IsInt32Enum<E>()) {
            throw std::invalid_argument(
                detail::Format("Could not append value from enumerated type '{0}'.", detail::EnumName<E>()));
        } else {
            return static_cast<E>(static_cast<uint32_t>(type) | static_cast<uint32_t>(value));
        }
    }

    template <class E>
    static E RemoveFlag(E type, E value) {
        if constexpr (!detail::IsInt32Enum<E>()) {
            throw std::invalid_argument(
                detail::Format("Could not remove value from enumerated type '{0}'.", detail::EnumName<E>()));
        } else {
            return static_cast<E>(static_cast<uint32_t>(type) & ~static_cast<uint32_t>(value));
        }
    }

    /// Equality of the two values as integers (not a bit test); false for other enumerations.
    template <class E>
    static bool IsFlag(E type, E value) {
        if constexpr (!detail::IsInt32Enum<E>()) return false;
        else return static_cast<uint32_t>(type) == static_cast<uint32_t>(value);
    }
};

} // namespace Zubaris::Utilities

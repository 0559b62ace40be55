/*
 * Formats a float through std::to_chars, which adds no terminator, so the string ends at the
 * returned pointer.
 */
#include "foundation/utilities/NumberText.h"

#include <charconv>

namespace Zubaris::Utilities {

std::string NumberText::Float(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

} // namespace Zubaris::Utilities

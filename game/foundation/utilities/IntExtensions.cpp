/*
 * Builds short number texts from integer arithmetic alone, handling the special cases before the
 * general rule.
 */
#include "foundation/utilities/IntExtensions.h"

#include <cstdint>

namespace Zubaris::Utilities {

std::string IntExtensions::GetTimesText(int number) {
    if (number == 1) return "once";
    if (number == 2) return "twice";
    return std::to_string(number) + " times";
}

std::string IntExtensions::ToOrdinal(int num) {
    std::string text = std::to_string(num);
    if (num <= 0) return text;
    // The teens come first because their last digit would mislead: 112 leaves 12 and gets "th",
    // while 122 falls through to 2 and gets "nd".
    switch (num % 100) {
        case 11:
        case 12:
        case 13: return text + "th";
        default: break;
    }
    switch (num % 10) {
        case 1: return text + "st";
        case 2: return text + "nd";
        case 3: return text + "rd";
        default: return text + "th";
    }
}

std::string IntExtensions::Shorten(int num) {
    // Negative numbers also leave here, so -1500 is never shortened.
    if (num < 1000) return std::to_string(num);
    if (num % 1000 == 0) return std::to_string(num / 1000) + "K";
    // Tenths of a thousand, rounded half away from zero, in 64 bits so the largest ints cannot overflow.
    int64_t tenths = (static_cast<int64_t>(num) + 50) / 100;
    // 1250 gives 13 tenths, "1.3K"; 1960 rounds up to 20 and reads "2.0K", not "2K".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "K";
}

std::string IntExtensions::DoubleDigitize(int number) {
    if (number >= 0 && number <= 9) return std::string(1, '0').append(std::to_string(number));
    return std::to_string(number);
}

} // namespace Zubaris::Utilities

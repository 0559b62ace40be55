#pragma once
#include <string>

namespace Zubaris::Utilities {

/// Number texts of the menus.
class IntExtensions {
public:
    /// "once", "twice", otherwise "N times" ("0 times" for 0).
    static std::string GetTimesText(int number);
    /// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 111th; 0 and negative numbers have no suffix.
    static std::string ToOrdinal(int num);
    /// Below 1000 the number itself; else thousands with one decimal ("1.5K", "1.2K"; halves round away
    /// from zero, so 1250 is "1.3K"), or none for whole thousands ("2K").
    static std::string Shorten(int num);
    /// 0 to 9 get a leading "0"; other numbers (negative ones too) are unchanged.
    static std::string DoubleDigitize(int number);
};

} // namespace Zubaris::Utilities

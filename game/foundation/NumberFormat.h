#pragma once
// Our small numeric format patterns for UI texts: the pattern's text with "{0}" replaced by the value.
//   {0}     the value in the game's default decimal form
//   {0:Fn}  fixed, n decimals (0 to 6)             0.456 -> "0.46" with F2
//   {0:Pn}  percent of the value, n decimals        0.456 -> "46%" with P0
//   {0:N0}  whole number with thousands separators  12345 -> "12,345"
// A pattern without "{0}" is shown as it is; an unknown format after the colon falls back to {0}.
#include <string>

class NumberFormat {
public:
    static std::string Format(const std::string& pattern, double value);
};

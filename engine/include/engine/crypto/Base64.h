#pragma once
// Standard Base64 (alphabet A-Z a-z 0-9 + /, "=" padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    /// Strict decoding: nullopt for a length that is not a multiple of 4, a character outside the alphabet
    /// (whitespace included), "=" anywhere but the last one or two places, or padding whose unused bits
    /// are not zero. The empty text decodes to the empty text.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace engine

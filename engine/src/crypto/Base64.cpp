#include "engine/crypto/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto kDecode = MakeDecodeTable();

std::uint32_t Byte(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

// The 6-bit value of one character; negative outside the alphabet ("=" included).
std::int32_t Sextet(std::string_view text, std::size_t i) { return kDecode[static_cast<unsigned char>(text[i])]; }

} // namespace

// Both directions size the result once and write through a pointer: a save is tens of kilobytes, and
// appending character by character cost more than the table lookups.
std::string Base64::Encode(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    char* out = text.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, out += 4) {
        std::uint32_t group = Byte(bytes, i) << 16 | Byte(bytes, i + 1) << 8 | Byte(bytes, i + 2);
        out[0] = kAlphabet[group >> 18 & 63];
        out[1] = kAlphabet[group >> 12 & 63];
        out[2] = kAlphabet[group >> 6 & 63];
        out[3] = kAlphabet[group & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t group = Byte(bytes, i) << 16 | (rest == 2 ? Byte(bytes, i + 1) << 8 : 0);
        out[0] = kAlphabet[group >> 18 & 63];
        out[1] = kAlphabet[group >> 12 & 63];
        out[2] = rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
        out[3] = '=';
    }
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::string();
    std::size_t padding = text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;

    std::string bytes(text.size() / 4 * 3 - padding, '\0');
    char* out = bytes.data();
    const std::size_t lastGroup = text.size() - 4;
    for (std::size_t i = 0; i < lastGroup; i += 4, out += 3) {
        std::int32_t a = Sextet(text, i), b = Sextet(text, i + 1), c = Sextet(text, i + 2), d = Sextet(text, i + 3);
        if ((a | b | c | d) < 0) return std::nullopt; // outside the alphabet, or "=" before the last group
        std::uint32_t group = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
        out[0] = static_cast<char>(group >> 16);
        out[1] = static_cast<char>(group >> 8 & 0xff);
        out[2] = static_cast<char>(group & 0xff);
    }

    // The last group: its padding places were checked above to hold "=", its data places must not.
    std::size_t dataChars = 4 - padding;
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 4; ++j) {
        group <<= 6;
        if (j >= dataChars) continue;
        std::int32_t value = Sextet(text, lastGroup + j);
        if (value < 0) return std::nullopt;
        group |= static_cast<std::uint32_t>(value);
    }
    // The bits after the last whole byte must be zero, or two texts would decode to the same bytes.
    if (dataChars == 2 && (group & 0xffff) != 0) return std::nullopt;
    if (dataChars == 3 && (group & 0xff) != 0) return std::nullopt;
    out[0] = static_cast<char>(group >> 16);
    if (dataChars >= 3) out[1] = static_cast<char>(group >> 8 & 0xff);
    if (dataChars == 4) out[2] = static_cast<char>(group & 0xff);
    return bytes;
}

} // namespace engine

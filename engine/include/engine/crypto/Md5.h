#pragma once
// MD5 digests. Only for deriving the save cipher's key and for checksums: MD5 is not a secure hash.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    /// The 16-byte digest of the bytes of `data`.
    static std::array<std::uint8_t, 16> Hash(std::string_view data);
    /// The digest as 32 lower-case hex digits.
    static std::string HexDigest(std::string_view data);
};

} // namespace engine

#include "engine/crypto/Md5.h"

#include <openssl/evp.h>

namespace engine {

std::array<std::uint8_t, 16> Md5::Hash(std::string_view data) {
    std::array<std::uint8_t, 16> digest{};
    unsigned int length = 0;
    // Cannot fail with the default provider for in-memory data; a zero digest is returned if it ever does.
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size()) {
        digest.fill(0);
    }
    return digest;
}

std::string Md5::HexDigest(std::string_view data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (std::uint8_t byte : Hash(data)) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

} // namespace engine

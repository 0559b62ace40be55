#pragma once
// Two-key Triple-DES (EDE) in ECB mode with PKCS7 padding: the save file's cipher. Key bytes 0-7 are the
// first and third DES key, bytes 8-15 the second. ECB without a MAC hides a save from casual reading only;
// it does not stop tampering.
//
// ECB blocks do not depend on each other, so a large text is split at block boundaries and its pieces run
// on a few worker threads kept for the purpose; the result is byte for byte that of one pass. Safe to call
// from any thread.
//
// For the same reason a block enciphers to the same bytes wherever it stands, and one save differs from the one
// before in a few places: a large text's blocks that were enciphered (or deciphered) lately, under the same key,
// are taken from a small table (about half a megabyte, direct-mapped, for the last key used) instead of being
// enciphered again. Only the blocks not found there go through the cipher.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TripleDes {
public:
    using Key = std::array<std::uint8_t, 16>;

    /// How a call may split its work. Texts shorter than two pieces run on the calling thread alone.
    struct Parallelism {
        /// The smallest piece handed to a thread (rounded up to whole 8-byte blocks).
        std::size_t minPieceBytes = 8 * 1024;
        /// Threads used at most, the calling one included; 0 picks a small number that suits the device.
        unsigned maxThreads = 0;
        /// Whether blocks enciphered or deciphered lately may be taken from the table (and the blocks of this
        /// call kept there). Off: every block goes through the cipher, and the table is left alone.
        bool reuseBlocks = true;
    };

    /// Enciphers any bytes (the empty text gives one 8-byte block of padding). nullopt only when the
    /// crypto library fails.
    static std::optional<std::string> Encrypt(std::string_view plain, const Key& key);
    static std::optional<std::string> Encrypt(std::string_view plain, const Key& key, const Parallelism& split);
    /// Deciphers and strips the padding. nullopt for a length that is not a positive multiple of 8, bad
    /// padding (usually a wrong key) or a library failure. Prints nothing. A wrong key that happens to
    /// leave valid-looking padding (about 1 time in 256) yields garbage instead.
    static std::optional<std::string> Decrypt(std::string_view cipher, const Key& key);
    static std::optional<std::string> Decrypt(std::string_view cipher, const Key& key, const Parallelism& split);
};

} // namespace engine

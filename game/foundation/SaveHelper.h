#pragma once
// The save cipher. Key: the MD5 digest of the pass phrase's UTF-8 bytes, used as a two-key Triple-DES key.
// Enciphering: the text's UTF-8 bytes, Triple-DES ECB with PKCS7 padding, then standard Base64. It hides the
// save from casual reading only; anyone with the pass phrase can read and edit a save.
#include <optional>
#include <string>
#include <string_view>

class SaveHelper {
public:
    /// The stored form of `text`; nullopt only when the crypto library fails.
    static std::optional<std::string> Encrypt(std::string_view text, std::string_view passPhrase);
    /// The text back from its stored form; nullopt for bad Base64, a bad length or bad padding (usually a
    /// different pass phrase).
    static std::optional<std::string> Decrypt(std::string_view stored, std::string_view passPhrase);
};

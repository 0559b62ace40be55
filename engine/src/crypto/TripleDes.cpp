#include "engine/crypto/TripleDes.h"

#include <climits>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace engine {
namespace {

constexpr std::size_t kBlock = 8;

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Two-key EDE is three-key EDE with K3 = K1; the three-key cipher is always in OpenSSL's default provider,
// so we use it with K1|K2|K1 and get the same bytes as "des-ede-ecb".
std::optional<std::string> Run(std::string_view input, const TripleDes::Key& key, bool encrypt) {
    if (input.size() > static_cast<std::size_t>(INT_MAX) - kBlock) return std::nullopt;
    unsigned char fullKey[24];
    for (std::size_t i = 0; i < 16; ++i) fullKey[i] = key[i];
    for (std::size_t i = 0; i < 8; ++i) fullKey[16 + i] = key[i];

    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    std::optional<std::string> result;
    if (context && EVP_CipherInit_ex(context.get(), EVP_des_ede3_ecb(), nullptr, fullKey, nullptr, encrypt ? 1 : 0) == 1) {
        std::string output(input.size() + kBlock, '\0');
        auto* out = reinterpret_cast<unsigned char*>(output.data());
        int written = 0;
        int last = 0;
        if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                             static_cast<int>(input.size())) == 1 &&
            EVP_CipherFinal_ex(context.get(), out + written, &last) == 1) {
            output.resize(static_cast<std::size_t>(written + last));
            result = std::move(output);
        } else {
            OPENSSL_cleanse(output.data(), output.size());
        }
    }
    OPENSSL_cleanse(fullKey, sizeof(fullKey));
    // A failed padding check leaves a record on OpenSSL's per-thread error queue; drop it so that it is
    // neither printed nor mistaken for a later failure.
    ERR_clear_error();
    return result;
}

} // namespace

std::optional<std::string> TripleDes::Encrypt(std::string_view plain, const Key& key) {
    return Run(plain, key, true);
}

std::optional<std::string> TripleDes::Decrypt(std::string_view cipher, const Key& key) {
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    return Run(cipher, key, false);
}

} // namespace engine

/*
 * Converts save text to its stored form and back. Decrypt undoes Encrypt's two steps in reverse
 * order, and both derive the key through KeyOf, so text survives the round trip only under the
 * same pass phrase.
 */
#include "SaveHelper.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/TripleDes.h"

namespace {
engine::TripleDes::Key KeyOf(std::string_view passPhrase) { return engine::Md5::Hash(passPhrase); }
} // namespace

std::optional<std::string> SaveHelper::Encrypt(std::string_view text, std::string_view passPhrase) {
    auto cipher = engine::TripleDes::Encrypt(text, KeyOf(passPhrase));
    if (!cipher) return std::nullopt;
    return engine::Base64::Encode(*cipher);
}

std::optional<std::string> SaveHelper::Decrypt(std::string_view stored, std::string_view passPhrase) {
    auto cipher = engine::Base64::Decode(stored);
    if (!cipher) return std::nullopt;
    return engine::TripleDes::Decrypt(*cipher, KeyOf(passPhrase));
}

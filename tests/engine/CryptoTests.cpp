// Golden values were made with the openssl command-line tool (OpenSSL 3.0), an implementation independent
// of the code under test; the command that made each one stands beside it.
#include <gtest/gtest.h>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/TripleDes.h"

using engine::Base64;
using engine::Md5;
using engine::TripleDes;

namespace {

struct TextAndDigest {
    const char* text;
    const char* hex;
};

TEST(Md5, MatchesGoldenDigests) {
    const TextAndDigest cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},     // printf '' | openssl md5 -r
        {"pass", "1a1dc91c907325c69271ddf0c944bc72"}, // printf 'pass' | openssl md5 -r
        // printf 'The quick brown fox jumps over the lazy dog' | openssl md5 -r
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        // printf 'Kx7#pQ2!mZ9@rT4$w' | openssl md5 -r   (a 17-character pass phrase)
        {"Kx7#pQ2!mZ9@rT4$w", "e6772838f7f0a68d506d0fb0565477ca"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Md5::HexDigest(c.text), c.hex) << c.text;
    }
    auto digest = Md5::Hash("pass");
    EXPECT_EQ(digest[0], 0x1a);
    EXPECT_EQ(digest[15], 0x72);
}

TripleDes::Key KeyFor(const char* passPhrase) { return Md5::Hash(passPhrase); }

struct CipherCase {
    const char* phrase;
    std::string plain;
    const char* base64;
};

TEST(TripleDes, MatchesGoldenCipherTexts) {
    // K=$(printf "$PHRASE" | openssl md5 -r | cut -c1-32)
    // printf "$PLAIN" | openssl enc -des-ede-ecb -K $K -nosalt -base64 -A
    const CipherCase cases[] = {
        {"pass", "", "3EUsb67wFig="}, // the empty text is one block of padding: 12 Base64 characters
        {"pass", "hello", "9j9/oz8Dyuo="},
        {"pass", "12345678", "MLnSda2hCvbcRSxvrvAWKA=="}, // a whole block gets a whole block of padding
        {"pass", R"({"currentLevelID":0,"noAdsPurchased":false})",
         "cmBHDICUMnfKPOO1GrRQZi13HABZikbXbDMsAOM2bYKNgIqo34lJmWD4ikSIivgw"},
        {"pass", "Überlebende – 星", "ZShk+kiu14Sm6kSjsDnR3D4044JHLM5S"}, // UTF-8 bytes
        {"Kx7#pQ2!mZ9@rT4$w", "hello", "ABuoCBZLWis="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        auto cipher = TripleDes::Encrypt(c.plain, KeyFor(c.phrase));
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(Base64::Encode(*cipher), c.base64);

        auto bytes = Base64::Decode(c.base64);
        ASSERT_TRUE(bytes.has_value());
        auto plain = TripleDes::Decrypt(*bytes, KeyFor(c.phrase));
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, c.plain);
    }
    EXPECT_EQ(Base64::Encode(*TripleDes::Encrypt("", KeyFor("pass"))).size(), 12u);
}

TEST(TripleDes, WrongKeyNeverYieldsTheText) {
    const std::string plain = R"({"currentLevelID":0,"savedLevelDatas":[],"playedTime":12.5})";
    auto cipher = TripleDes::Encrypt(plain, KeyFor("Kx7#pQ2!mZ9@rT4$w"));
    ASSERT_TRUE(cipher.has_value());
    const char* wrongPhrases[] = {"Kx7#pQ2!mZ9@rT4$W", "", "pass", "Kx7#pQ2!mZ9@rT4$w "};
    for (const char* phrase : wrongPhrases) {
        auto result = TripleDes::Decrypt(*cipher, KeyFor(phrase));
        EXPECT_NE(result, std::optional<std::string>(plain)) << phrase; // usually nullopt (bad padding)
    }
}

TEST(TripleDes, BadLengthAndBadPaddingFailCleanly) {
    const auto key = KeyFor("pass");
    // printf 'ABCDEFGH' | openssl enc -des-ede-ecb -K $K -nosalt -nopad -base64 -A   (last byte 'H': no padding)
    // printf 'ABCDEFG\x02' | openssl enc -des-ede-ecb -K $K -nosalt -nopad -base64 -A (0x02 after 'G': torn padding)
    for (const char* base64 : {"efWcPT7OFZc=", "i2mESlSwK0E="}) {
        auto bytes = Base64::Decode(base64);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_FALSE(TripleDes::Decrypt(*bytes, key).has_value()) << base64;
    }
    auto good = *TripleDes::Encrypt("hello world", key);
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{7}, good.size() - 1}) {
        EXPECT_FALSE(TripleDes::Decrypt(good.substr(0, cut), key).has_value()) << cut;
    }
    EXPECT_FALSE(TripleDes::Decrypt(good + "x", key).has_value());
    // Good padding again afterwards: a failure leaves nothing behind that spoils the next call.
    EXPECT_EQ(TripleDes::Decrypt(good, key), std::optional<std::string>("hello world"));
}

TEST(Base64, MatchesTheStandardVectors) {
    // printf "$TEXT" | openssl base64 -A
    const std::pair<std::string, const char*> cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe\x80", 4), "AP/+gA=="}, // printf '\x00\xff\xfe\x80' | openssl base64 -A
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), std::optional<std::string>(bytes)) << text;
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), std::optional<std::string>(all));
}

TEST(Base64, RejectsBadText) {
    const char* bad[] = {
        "Zg=",       // length not a multiple of 4
        "Zm9vY",     // the same
        "Zm9v\n",    // line break
        "Zm 9v",     // blank
        "Zm9v!A==",  // outside the alphabet
        "Zm-_",      // URL-safe alphabet
        "====",      // only padding
        "Z===",      // three padding characters
        "Zg==Zm8=",  // padding in the middle
        "Zm=v",      // data after padding
        "Zh==",      // unused bits not zero
        "Zm9=",      // the same with one padding character
        "\xc3\xa9" "AA", // non-ASCII
    };
    for (const char* text : bad) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    }
}

} // namespace

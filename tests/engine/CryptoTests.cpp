// Golden values were made with the openssl command-line tool (OpenSSL 3.0), an implementation independent
// of the code under test; the command that made each one stands beside it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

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

// Texts of these sizes cross every boundary the cipher splits its work at: below, at and above one block
// and one piece.
std::string PatternText(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 2654435761u) >> 13);
    return text;
}

TripleDes::Parallelism Split(std::size_t minPieceBytes, unsigned maxThreads) {
    TripleDes::Parallelism split;
    split.minPieceBytes = minPieceBytes;
    split.maxThreads = maxThreads;
    return split;
}

TEST(TripleDes, SplitWorkGivesTheBytesOfOnePass) {
    const auto key = KeyFor("Kx7#pQ2!mZ9@rT4$w");
    const TripleDes::Parallelism onePass = Split(8 * 1024, 1);
    const TripleDes::Parallelism splits[] = {
        TripleDes::Parallelism{}, // what the game uses
        Split(8, 3),              // pieces of one block upwards
        Split(8, 16),             // more pieces than the pool has threads
        Split(8192, 8),
        Split(1, 5), // rounded up to a whole block
        Split(0, 2),
    };
    for (std::size_t size : {0, 7, 8, 9, 16, 8191, 8192, 8193, 16384, 16385, 100000}) {
        SCOPED_TRACE(size);
        const std::string plain = PatternText(size);
        const auto reference = TripleDes::Encrypt(plain, key, onePass);
        ASSERT_TRUE(reference.has_value());
        EXPECT_EQ(reference->size(), size / 8 * 8 + 8); // PKCS7: always 1 to 8 bytes of padding
        EXPECT_EQ(TripleDes::Decrypt(*reference, key, onePass), std::optional<std::string>(plain));
        for (const auto& split : splits) {
            SCOPED_TRACE(testing::Message() << "piece " << split.minPieceBytes << ", threads " << split.maxThreads);
            EXPECT_EQ(TripleDes::Encrypt(plain, key, split), reference);
            EXPECT_EQ(TripleDes::Decrypt(*reference, key, split), std::optional<std::string>(plain));
        }
    }
}

TEST(TripleDes, SplitWorkFailsAndGarblesExactlyAsOnePass) {
    const auto key = KeyFor("pass");
    const TripleDes::Parallelism onePass = Split(8 * 1024, 1);
    const std::string cipher = *TripleDes::Encrypt(PatternText(100000), key, onePass);
    std::string badPadding = cipher;
    badPadding.back() ^= 0x5a;
    std::string damagedEarly = cipher;
    damagedEarly[3] ^= 0x01; // ECB: only the first block turns to garbage
    const std::string inputs[] = {badPadding, damagedEarly, cipher.substr(0, cipher.size() - 4), cipher + "12345678"};
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        SCOPED_TRACE(i);
        const auto reference = TripleDes::Decrypt(inputs[i], key, onePass);
        EXPECT_EQ(TripleDes::Decrypt(inputs[i], key), reference);
        EXPECT_EQ(TripleDes::Decrypt(inputs[i], key, Split(8, 7)), reference);
    }
    EXPECT_FALSE(TripleDes::Decrypt(badPadding, key).has_value());
    EXPECT_FALSE(TripleDes::Decrypt(cipher.substr(0, cipher.size() - 4), key).has_value());
    EXPECT_TRUE(TripleDes::Decrypt(damagedEarly, key).has_value());
    EXPECT_FALSE(TripleDes::Decrypt(cipher, KeyFor("Pass")).has_value());
    // Nothing left behind: the good text reads again afterwards.
    EXPECT_EQ(TripleDes::Decrypt(cipher, key), std::optional<std::string>(PatternText(100000)));
}

// A save is enciphered again and again with small changes: blocks seen before are taken from the table. Every
// text still enciphers to the bytes of a pass that takes nothing from it, whatever changed since (bytes
// changed, put in or taken out, so that the blocks after them shift), under two keys in turn, and after a
// decipher (a load) as after an encipher (a save).
TEST(TripleDes, RememberedBlocksGiveTheBytesOfAFreshPass) {
    const TripleDes::Key keys[] = {KeyFor("pass"), KeyFor("Kx7#pQ2!mZ9@rT4$w")};
    TripleDes::Parallelism fresh;
    fresh.reuseBlocks = false;
    std::string text = PatternText(50000);
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        switch (round % 4) {
        case 0: text[next(static_cast<unsigned>(text.size()))] ^= 0x21; break;
        case 1: text.insert(next(static_cast<unsigned>(text.size())), std::string(1 + next(11), 'q')); break;
        case 2: text.erase(next(static_cast<unsigned>(text.size()) - 20), 1 + next(13)); break;
        default: break;  // the same text again
        }
        const TripleDes::Key& key = keys[(round / 10) % 2];
        const auto reference = TripleDes::Encrypt(text, key, fresh);
        ASSERT_TRUE(reference.has_value());
        ASSERT_EQ(TripleDes::Encrypt(text, key), reference);
        ASSERT_EQ(TripleDes::Decrypt(*reference, key), std::optional<std::string>(text));
        ASSERT_EQ(TripleDes::Encrypt(text, key), reference);  // after the decipher, which kept its blocks too
    }
    // Around the size from which the table is used, and a text of whole blocks (a block of padding alone).
    for (std::size_t size : {1015, 1016, 1023, 1024, 1025, 4096}) {
        SCOPED_TRACE(size);
        const std::string plain = PatternText(size);
        const auto reference = TripleDes::Encrypt(plain, keys[0], fresh);
        EXPECT_EQ(TripleDes::Encrypt(plain, keys[0]), reference);
        EXPECT_EQ(TripleDes::Encrypt(plain, keys[0]), reference);
        EXPECT_EQ(TripleDes::Decrypt(*reference, keys[0]), std::optional<std::string>(plain));
    }
}

TEST(TripleDes, CallsFromSeveralThreadsAtOnceShareTheWorkersSafely) {
    const auto key = KeyFor("pass");
    std::vector<std::string> texts;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < 6; ++i) {
        texts.push_back(PatternText(30000 + i * 4099));
        expected.push_back(*TripleDes::Encrypt(texts.back(), key, Split(8 * 1024, 1)));
    }
    std::vector<int> matches(texts.size(), 0);
    std::vector<std::thread> callers;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        callers.emplace_back([&, i] {
            for (int round = 0; round < 10; ++round) {
                auto cipher = TripleDes::Encrypt(texts[i], key, Split(1024, 8));
                if (cipher == expected[i] && TripleDes::Decrypt(*cipher, key) == texts[i]) ++matches[i];
            }
        });
    }
    for (std::thread& caller : callers) caller.join();
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(matches[i], 10) << i;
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

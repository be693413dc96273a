// Our SHA-256 against OpenSSL's, the library it stands in for: random texts of every length
// around the block and padding boundaries and some long ones, through the processor's SHA
// instructions and through the portable rounds.
#include <gtest/gtest.h>

#include <openssl/sha.h>

#include <cstdio>
#include <random>
#include <string>

#include "platform/storage/Sha256.h"

namespace {

std::string OpenSslHex(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    char byte[3];
    for (unsigned char d : digest) {
        std::snprintf(byte, sizeof byte, "%02x", d);
        hex += byte;
    }
    return hex;
}

}  // namespace

TEST(Sha256AgainstOpenSsl, RandomTextsOfEveryLengthGiveTheSameDigest) {
    std::mt19937 random(20261225);
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 300; ++n) lengths.push_back(n);
    for (size_t n : {1000u, 4095u, 4096u, 65537u, 1000003u}) lengths.push_back(n);
    for (size_t n : lengths) {
        std::string text(n, '\0');
        for (char& c : text) c = static_cast<char>(random() & 0xff);
        const std::string expected = OpenSslHex(text);
        for (eng::Sha256::Path path : {eng::Sha256::Path::Best, eng::Sha256::Path::Portable})
            ASSERT_EQ(eng::Sha256::Hex(text, path), expected) << n << " bytes, path " << static_cast<int>(path);
    }
}

// A digest taken in steps of any slice (smaller than a block, not a multiple of one, larger
// than the text) is the digest of the whole text; the steps say when no whole block is left.
TEST(Sha256AgainstOpenSsl, ADigestInStepsOfAnySliceIsTheWholeTextsDigest) {
    std::mt19937 random(20261226);
    for (size_t n : {0u, 63u, 64u, 65u, 191u, 4096u, 300001u}) {
        std::string text(n, '\0');
        for (char& c : text) c = static_cast<char>(random() & 0xff);
        const std::string expected = OpenSslHex(text);
        for (size_t slice : {1u, 64u, 100u, 4096u, 1u << 20}) {
            eng::Sha256 hash(eng::Sha256::Path::Portable);
            size_t steps = 0;
            while (hash.Step(text, slice)) ASSERT_LT(++steps, n + 1) << "steps that never end";
            EXPECT_EQ(steps + 1, std::max<size_t>(1, (n / 64 * 64 + std::max<size_t>(slice / 64 * 64, 64) - 1) /
                                                         std::max<size_t>(slice / 64 * 64, 64)))
                << n << " bytes in slices of " << slice;
            EXPECT_EQ(hash.Finish(text), expected) << n << " bytes in slices of " << slice;
        }
    }
}

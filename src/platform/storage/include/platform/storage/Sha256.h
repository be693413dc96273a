// Sha256: the SHA-256 digest (FIPS 180-4) of a text's UTF-8 bytes, written as lowercase
// hexadecimal: always 64 characters, two per byte, leading zeros kept. Our own code rather
// than a crypto library's: the digest only marks a save's text as whole, and a library
// would cost every start its loading and set-up.
// The digest of a long text may also be taken in steps (an object: Step over its blocks a
// slice at a time, then Finish), so that where no thread can take it the work spreads over
// frames; the text must stay unchanged meanwhile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

class Sha256 {
public:
    // Best: the processor's SHA instructions where it has them; Portable: plain C++ rounds
    // (the same digest, for checking one against the other).
    enum class Path { Best, Portable };

    static std::string Hex(const std::string& utf8, Path path = Path::Best);

    explicit Sha256(Path path = Path::Best) : path_(path) {}
    // Hashes the next whole blocks of utf8, at most `bytes` of it (one block at least); true
    // while whole blocks are left after them.
    bool Step(const std::string& utf8, std::size_t bytes);
    // Hashes what Step left (the rest and the tail) and gives the digest of utf8.
    std::string Finish(const std::string& utf8);

private:
    Path path_;
    std::array<std::uint32_t, 8> h_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::size_t hashed_ = 0;  // bytes of utf8 hashed so far, whole blocks
};

}  // namespace eng

// Sha256: the SHA-256 digest (FIPS 180-4) of a text's UTF-8 bytes, written as lowercase
// hexadecimal: always 64 characters, two per byte, leading zeros kept. Our own code rather
// than a crypto library's: the digest only marks a save's text as whole, and a library
// would cost every start its loading and set-up.
#pragma once

#include <string>

namespace eng {

class Sha256 {
public:
    // Best: the processor's SHA instructions where it has them; Portable: plain C++ rounds
    // (the same digest, for checking one against the other).
    enum class Path { Best, Portable };

    static std::string Hex(const std::string& utf8, Path path = Path::Best);
};

}  // namespace eng

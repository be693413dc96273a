// Sha256: the SHA-256 digest (FIPS 180-4) of a text's UTF-8 bytes, on OpenSSL's libcrypto,
// written as lowercase hexadecimal: always 64 characters, two per byte, leading zeros kept
// (empty, with an error logged, only if libcrypto cannot compute it at all).
#pragma once

#include <string>

namespace eng {

class Sha256 {
public:
    static std::string Hex(const std::string& utf8);
};

}  // namespace eng

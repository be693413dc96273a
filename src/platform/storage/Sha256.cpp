#include "platform/storage/Sha256.h"

#include <openssl/evp.h>

#include "platform/core/Log.h"

namespace eng {

std::string Sha256::Hex(const std::string& utf8) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(utf8.data(), utf8.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length != 32) {
        // Only a broken libcrypto gets here; an empty text can never pass for a digest.
        Log::Error("SHA-256 is not available from libcrypto");
        return "";
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string hex(64, '0');
    for (unsigned int i = 0; i < 32; ++i) {
        hex[2 * i] = kDigits[digest[i] >> 4];
        hex[2 * i + 1] = kDigits[digest[i] & 15];
    }
    return hex;
}

}  // namespace eng

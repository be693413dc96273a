// SilentWav: the silent clip file (see the header).
#include "support/SilentWav.h"

#include <cstdint>
#include <fstream>

namespace testsupport {

std::string WriteSilentWav(const std::string& path) {
    // 22050 / 10 gives 2205 samples, and two bytes for each make 4410.
    const std::uint32_t rate = 22050, samples = rate / 10, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto put = [&](std::uint32_t v, int size) {
        // WAV numbers are little-endian, so the low byte goes first.
        for (int i = 0; i < size; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // The RIFF size leaves out its own first 8 bytes: 36 + 4410 = 4446.
    out.write("RIFF", 4), put(36 + bytes, 4), out.write("WAVE", 4);
    out.write("fmt ", 4), put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    out.write("data", 4), put(bytes, 4);
    for (std::uint32_t i = 0; i < bytes; ++i) out.put(0);
    return path;
}

}  // namespace testsupport

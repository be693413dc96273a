// SoftwareTexture: a texture whose pixels live in memory for the software render device:
// 8-bit channels packed one pixel to a 32-bit word in the device's order (bytes R, G, B, A,
// or B, G, R, A for a window that shows that order), rows top to bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace eng {

class SoftwareTexture : public Texture {
public:
    // rgba holds at least w x h x 4 bytes; swapRedBlue keeps them as B, G, R, A instead.
    SoftwareTexture(int w, int h, const std::uint8_t* rgba, std::string source, bool swapRedBlue = false);

    const std::uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width(); }
    // No pixel of row y has alpha below 255: that row can be copied without blending.
    bool rowOpaque(int y) const { return rowOpaque_[static_cast<size_t>(y)] != 0; }

private:
    std::vector<std::uint32_t> pixels_;     // width x height, rows top to bottom
    std::vector<std::uint8_t> rowOpaque_;   // per row: 1 when fully opaque
};

}  // namespace eng

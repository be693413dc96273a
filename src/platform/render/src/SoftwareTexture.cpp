// SoftwareTexture: copies the pixels in once and notes which rows are fully opaque, so those
// can be copied without blending (a picture with a few soft edges still copies fast).
#include "SoftwareTexture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace eng {

SoftwareTexture::SoftwareTexture(int w, int h, const std::uint8_t* rgba, std::string source, bool swapRedBlue)
    : Texture(w, h, std::move(source)), pixels_(static_cast<size_t>(w) * h), rowOpaque_(static_cast<size_t>(h)) {
    std::memcpy(pixels_.data(), rgba, pixels_.size() * 4);
    if (swapRedBlue)
        for (std::uint32_t& p : pixels_) p = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* p = row(y);
        rowOpaque_[static_cast<size_t>(y)] = std::all_of(p, p + w, [](std::uint32_t px) { return (px >> 24) == 255; });
    }
}

}  // namespace eng

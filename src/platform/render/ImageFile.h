// ImageFile: decodes a PNG (or any format SDL2_image reads) or an SVG into RGBA8 pixels,
// and writes RGBA8 pixels as a PNG (screenshots).
// An SVG is rasterised to fit within maxWidth x maxHeight keeping its aspect (0 = no limit
// on that side; both 0 = its own size); other pictures keep their size. Shared by the SDL
// device (which uploads the pixels) and the null device (which keeps only the size).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct DecodedImage {
    int width = 0;                    // pixels
    int height = 0;                   // pixels
    std::vector<std::uint8_t> rgba;   // rows top to bottom, 4 bytes per pixel
};

class ImageFile {
public:
    // False (and out.error set) when the file is missing or cannot be decoded.
    static bool Decode(const std::string& path, int maxWidth, int maxHeight, DecodedImage& out, std::string& error);
    static bool IsSvg(const std::string& path);
    // Writes w x h RGBA8 pixels (rows top to bottom) as a PNG; false with error set on failure.
    static bool SavePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba,
                        std::string& error);
};

}  // namespace eng

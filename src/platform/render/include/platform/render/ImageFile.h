// ImageFile: decodes a PNG into RGBA8 pixels and writes RGBA8 pixels as a PNG (screenshots),
// with stb_image: a decoder compiled into the engine, the same on every platform, that
// costs a start nothing (a picture library with its many formats would bring its own
// shared libraries to load). Shared by the drawing devices (which upload the pixels) and the
// null device (which keeps only the size).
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
    // False (and error set) when the file is missing or is not a PNG that can be decoded.
    // A picture decoded ahead (DecodeAhead) is taken from there.
    static bool Decode(const std::string& path, DecodedImage& out, std::string& error);
    static bool DecodeFile(const std::string& path, DecodedImage& out, std::string& error);  // always reads the file
    // Decodes that Decode did itself (nothing decoded ahead for that path) since the process
    // began: the pictures a loading thread waited on a decoder for.
    static long long decodedInPlace();
    // Writes w x h RGBA8 pixels (rows top to bottom) as a PNG; false with error set on failure.
    static bool SavePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba,
                        std::string& error);
};

}  // namespace eng

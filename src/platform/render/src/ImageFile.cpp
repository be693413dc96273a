// ImageFile: stb_image reads PNG only here (the one format the game ships), always as four
// channels; stb_image_write writes the screenshots.
#include "platform/render/ImageFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/storage/File.h"

#include "platform/render/DecodeAhead.h"

namespace eng {

namespace {

// Reads PNG files into RGBA pixels and writes such pixels back as PNG. Decode first asks
// DecodeAhead for a result prepared earlier and decodes on the spot only when there is none,
// counting those cases here. The work done ahead calls DecodeFile directly, so it never reaches
// this counter.
std::atomic<long long> inPlace{0};  // decodes Decode did itself

}  // namespace

bool ImageFile::Decode(const std::string& path, DecodedImage& out, std::string& error) {
    bool ok = false;
    // True means a result was waiting, even a failed one: ok and error then carry that failure,
    // and the file is not tried again.
    if (DecodeAhead::Take(path, out, ok, error)) return ok;
    ++inPlace;
    return DecodeFile(path, out, error);
}

long long ImageFile::decodedInPlace() { return inPlace.load(); }

bool ImageFile::DecodeFile(const std::string& path, DecodedImage& out, std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = "cannot open the file";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image expand each pixel to RGBA; channels receives the file's own
    // count and does not affect the size copied below.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_file(file.get(), &w, &h, &channels, 4),
                                                     &stbi_image_free);
    if (!pixels) {
        error = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(w) * h * 4);
    return true;
}

bool ImageFile::SavePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba,
                        std::string& error) {
    // Signs are tested before the cast, which would turn a negative width into a huge size.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) {
        error = "no pixels to write";
        return false;
    }
    int length = 0;
    // The stride is w * 4 bytes, rows packed without padding.
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), w * 4, w, h, 4, &length);
    if (!png) {
        error = "cannot encode the picture";
        return false;
    }
    const std::string bytes(reinterpret_cast<const char*>(png), static_cast<size_t>(length));
    STBIW_FREE(png);
    std::string why;
    if (!File::WriteOutput(path, bytes, why)) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace eng

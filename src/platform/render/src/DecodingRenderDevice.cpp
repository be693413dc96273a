// DecodingRenderDevice: decode, log what failed, upload through the concrete device.
#include "platform/render/DecodingRenderDevice.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"

namespace eng {

// Turns picture files and text into RGBA pixels and hands both to CreateTexture, so a device
// supplies only the upload. A failed decode, render or measurement is logged here with its reason,
// and the caller sees just a null texture or false. A device's CreateTexture can call CheckPixels
// first, which refuses empty sizes and buffers shorter than four bytes per pixel; a 2x3 picture
// needs 24, and a longer buffer passes.
bool DecodingRenderDevice::CheckPixels(int w, int h, const std::vector<std::uint8_t>& rgba, const std::string& label) {
    if (w > 0 && h > 0 && rgba.size() >= static_cast<size_t>(w) * h * 4) return true;
    Log::Error(fmt::format("Cannot create texture {}: {}x{} with {} bytes of pixels", label, w, h, rgba.size()));
    return false;
}

std::shared_ptr<Texture> DecodingRenderDevice::LoadTexture(const std::string& path) {
    DecodedImage image;
    std::string error;
    if (!ImageFile::Decode(path, image, error)) {
        Log::Error(fmt::format("Cannot load image {}: {}", path, error));
        return nullptr;
    }
    return CreateTexture(image.width, image.height, image.rgba, path);
}

std::shared_ptr<Texture> DecodingRenderDevice::RenderText(const std::string& fontPath, int pixelSize,
                                                          const std::string& utf8, Color color) {
    DecodedImage image;
    std::string error;
    if (!text_.Render(fontPath, pixelSize, utf8, color, image, error)) {
        Log::Error(fmt::format("Cannot draw text with font {}: {}", fontPath, error));
        return nullptr;
    }
    // The prefixed string is only the texture's label, which CheckPixels prints if it refuses the
    // pixels.
    return CreateTexture(image.width, image.height, image.rgba, "text: " + utf8);
}

bool DecodingRenderDevice::MeasureText(const std::string& fontPath, int pixelSize, const std::string& utf8, int& w,
                                       int& h) {
    std::string error;
    if (text_.Measure(fontPath, pixelSize, utf8, w, h, error)) return true;
    Log::Error(fmt::format("Cannot measure text with font {}: {}", fontPath, error));
    return false;
}

}  // namespace eng

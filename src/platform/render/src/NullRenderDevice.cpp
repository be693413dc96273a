// NullRenderDevice: textures are SizedTextures; pictures are decoded (by the shared decoding
// device) and text measured, so their sizes match what a real device would make. Reading
// pixels fails.
#include "platform/render/NullRenderDevice.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/render/SizedTexture.h"

namespace eng {

std::shared_ptr<Texture> NullRenderDevice::RenderText(const std::string& fontPath, int pixelSize,
                                                      const std::string& utf8, Color) {
    int w = 0, h = 0;
    std::string error;
    if (!text().Measure(fontPath, pixelSize, utf8, w, h, error)) {
        Log::Error(fmt::format("Cannot draw text with font {}: {}", fontPath, error));
        return nullptr;
    }
    return std::make_shared<SizedTexture>(w, h, "text: " + utf8);
}

std::shared_ptr<Texture> NullRenderDevice::CreateTexture(int w, int h, const std::vector<std::uint8_t>&,
                                                         const std::string& label) {
    return std::make_shared<SizedTexture>(w, h, label);
}

bool NullRenderDevice::ReadPixels(std::vector<std::uint8_t>&, int&, int&) { return false; }
bool NullRenderDevice::SavePng(const std::string&) { return false; }

}  // namespace eng

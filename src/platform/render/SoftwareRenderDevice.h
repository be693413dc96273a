// SoftwareRenderDevice: a RenderDevice that draws into memory with its own rasteriser, for
// headless runs (tests, screenshots, benchmarks). Upright quads (nearly everything: sprites,
// images, text) are rectangle fills and copies with nearest-texel sampling at pixel centres;
// anything else goes through a triangle rasteriser with the same sampling and a top-left
// fill rule, so two triangles sharing an edge never cover a pixel twice. Colours tint
// textures by multiplication and blend with straight alpha, as the window's renderer does.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DecodingRenderDevice.h"

namespace eng {

class SoftwareTexture;
struct UprightQuad;

class SoftwareRenderDevice : public DecodingRenderDevice {
public:
    SoftwareRenderDevice(int w, int h);

    int width() const override { return width_; }
    int height() const override { return height_; }
    std::shared_ptr<Texture> CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba,
                                           const std::string& label) override;
    void Clear(Color color) override;
    void DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices) override;
    void SetClip(const PixelRect* rect) override;
    void Present() override {}
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) override;
    bool SavePng(const std::string& path) override;

private:
    // Pixels [x0, x1) x [y0, y1), rows counted from the top.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    void DrawRect(const SoftwareTexture* texture, const UprightQuad& quad);
    void DrawTriangle(const SoftwareTexture* texture, const Vertex& a, const Vertex& b, const Vertex& c);
    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;  // RGBA8 as SoftwareTexture keeps them, rows from the top
    Box clip_;                           // where drawing may land
    std::vector<int> columns_;           // scratch: the texel column of each output column of a copy
};

}  // namespace eng

// SoftwareRenderDevice: a RenderDevice that draws into memory with its own rasteriser, for
// headless runs (tests, screenshots, benchmarks) and for windows on machines without an
// accelerated renderer (a presenter then copies each frame to the window). Upright quads (nearly everything: sprites,
// images, text) are rectangle fills and copies with nearest-texel sampling at pixel centres;
// anything else goes through a triangle rasteriser with the same sampling and a top-left
// fill rule, so two triangles sharing an edge never cover a pixel twice. Colours tint
// textures by multiplication and blend with straight alpha, as the window's renderer does.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/render/DecodingRenderDevice.h"

namespace eng {

class SoftwareTexture;
struct UprightQuad;

class SoftwareRenderDevice : public DecodingRenderDevice {
public:
    // The byte order pixels are kept in: R, G, B, A, or B, G, R, A where the window shows
    // that order, so a present is a plain copy. Reading pixels always gives R, G, B, A.
    enum class PixelOrder { Rgba, Bgra };

    SoftwareRenderDevice(int w, int h, PixelOrder order = PixelOrder::Rgba);
    PixelOrder order() const { return order_; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    std::shared_ptr<Texture> CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba,
                                           const std::string& label) override;
    void Clear(Color color) override;
    void DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices) override;
    void SetClip(const PixelRect* rect) override;
    // What a present does with the frame (show it in a window; pixels in order()); without
    // one it stays in memory.
    void SetPresenter(std::function<void(const std::uint32_t* pixels, int w, int h)> present) {
        present_ = std::move(present);
    }
    void Present() override {
        if (present_) present_(pixels_.data(), width_, height_);
    }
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
    // A colour with its red and blue swapped where pixels are kept B, G, R, A.
    Color Ordered(Color c) const { return order_ == PixelOrder::Bgra ? Color(c.b, c.g, c.r, c.a) : c; }

    int width_;
    int height_;
    PixelOrder order_;
    std::vector<std::uint32_t> pixels_;  // in order_, as this device's textures keep them, rows from the top
    Box clip_;                           // where drawing may land
    std::vector<int> columns_;           // scratch: the texel column of each output column of a copy
    std::function<void(const std::uint32_t*, int, int)> present_;  // shows a presented frame
};

}  // namespace eng

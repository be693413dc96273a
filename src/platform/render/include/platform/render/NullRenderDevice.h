// NullRenderDevice: a render device that draws nothing. Its textures know only their
// size (pictures are decoded once to learn it, text is measured), so game logic, layout and
// tests run with no window and no renderer. The render service uses it until a backend sets
// a real device.
#pragma once

#include "platform/render/DecodingRenderDevice.h"

namespace eng {

class NullRenderDevice : public DecodingRenderDevice {
public:
    NullRenderDevice(int w, int h) : width_(w), height_(h) {}
    void SetSize(int w, int h) { width_ = w; height_ = h; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    std::shared_ptr<Texture> RenderText(const std::string& fontPath, int pixelSize, const std::string& utf8,
                                        Color color) override;
    std::shared_ptr<Texture> CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba,
                                           const std::string& label) override;
    void Clear(Color) override {}
    void DrawGeometry(const Texture*, const std::vector<Vertex>&, const std::vector<int>&) override {}
    void SetClip(const PixelRect*) override {}
    void Present() override {}
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) override;
    bool SavePng(const std::string& path) override;

private:
    int width_;   // output size in pixels
    int height_;
};

}  // namespace eng

// RecordingDevice: a render device for UI tests that keeps every draw call (texture,
// triangles, the clip in force) and counts text renders, so geometry and draw order can be
// asserted without pixels. Text textures are 10 px per byte of the longest line wide and the
// pixel size per line high.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/SizedTexture.h"

struct DrawCall {
    const eng::Texture* texture = nullptr;     // null for plain colour
    std::vector<eng::Vertex> vertices;         // as sent
    std::vector<int> indices;
    std::optional<eng::PixelRect> clip;        // clip in force, if any
};

class RecordingDevice : public eng::RenderDevice {
public:
    RecordingDevice(int w, int h) : w_(w), h_(h) {}
    void SetSize(int w, int h) { w_ = w; h_ = h; }

    int width() const override { return w_; }
    int height() const override { return h_; }
    std::shared_ptr<eng::Texture> LoadTexture(const std::string& path) override {
        return std::make_shared<eng::SizedTexture>(64, 64, path);
    }
    std::shared_ptr<eng::Texture> RenderText(const std::string& font, int pixelSize, const std::string& utf8,
                                             eng::Color color) override {
        textRenders.push_back({utf8, font, pixelSize, color});
        int longest = 0, lines = 1, run = 0;
        for (char ch : utf8) {
            if (ch == '\n') ++lines, run = 0;
            else longest = std::max(longest, ++run);
        }
        return std::make_shared<eng::SizedTexture>(10 * longest, pixelSize * lines, utf8);
    }
    std::shared_ptr<eng::Texture> CreateTexture(int w, int h, const std::vector<std::uint8_t>&,
                                                const std::string& label) override {
        return std::make_shared<eng::SizedTexture>(w, h, label);
    }
    void Clear(eng::Color) override { calls.clear(); }
    void DrawGeometry(const eng::Texture* texture, const std::vector<eng::Vertex>& v,
                      const std::vector<int>& i) override {
        calls.push_back({texture, v, i, clip_});
    }
    void SetClip(const eng::PixelRect* r) override {
        if (r) clip_ = *r;
        else clip_.reset();
    }
    void Present() override {}
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    bool SavePng(const std::string&) override { return false; }

    struct TextRender {
        std::string text;  // what was rendered
        std::string font;  // TTF file
        int pixelSize;
        eng::Color color;
    };
    std::vector<DrawCall> calls;            // draw calls of the last frame
    std::vector<TextRender> textRenders;    // every RenderText call

private:
    int w_, h_;
    std::optional<eng::PixelRect> clip_;
};

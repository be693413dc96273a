// FrameRecording: a drawing device that keeps a frame's calls instead of drawing them, so
// the render service can tell a frame that shows exactly what the last one showed (same
// output size, clears, clips, textures and vertices) and leave the screen as it is.
// Pictures and text are still made by the device it records for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace eng {

class FrameRecording : public RenderDevice {
public:
    // Starts an empty frame for target, which makes the textures and is drawn to on Replay.
    void Begin(RenderDevice& target);
    // Draws the recorded calls on the target of Begin.
    void Replay();
    // Same output size and the same calls, value for value.
    bool SameAs(const FrameRecording& other) const;

    int width() const override { return width_; }
    int height() const override { return height_; }
    const RenderDevice& textureOwner() const override { return *target_; }
    std::shared_ptr<Texture> LoadTexture(const std::string& path) override;
    std::shared_ptr<Texture> RenderText(const std::string& fontPath, int pixelSize, const std::string& utf8,
                                        Color color) override;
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
    enum class Kind : std::uint8_t { Clear, Draw, Clip, NoClip };
    struct Call {
        Kind kind;
        Color color;                   // Clear
        PixelRect clip;                // Clip
        const Texture* texture;        // Draw; null for plain colour
        std::uint64_t serial;          // the texture's, 0 for none
        std::vector<Vertex> vertices;  // Draw
        std::vector<int> indices;      // Draw
    };
    Call& Next(Kind kind);

    RenderDevice* target_ = nullptr;  // not owned
    int width_ = 0, height_ = 0;      // the target's output size at Begin
    std::vector<Call> calls_;         // kept past used_ so their buffers are reused
    std::size_t used_ = 0;            // calls of this frame
};

}  // namespace eng

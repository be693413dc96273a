// SdlRenderDevice: RenderDevice on an accelerated SDL_Renderer, for the desktop window and
// the browser's canvas (WebGL); a window without one draws with SoftwareRenderDevice and
// SdlSurfacePresenter instead. Our coordinates have the origin at the bottom-left with y
// up; SDL's at the top-left with y down, so y is flipped here and nowhere else. Triangles go
// through SDL_RenderGeometry, upright quads through rectangle copies. Textures it made are
// released before the renderer is.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/DecodingRenderDevice.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;

namespace eng {

class SdlTexture;
struct UprightQuad;

class SdlRenderDevice : public DecodingRenderDevice {
public:
    // The renderer stays the caller's; logical size w x h is what width()/height() report.
    SdlRenderDevice(SDL_Renderer* renderer, int w, int h);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // A new logical size for a resized output (the browser's canvas); the renderer's own
    // logical size is the caller's to set.
    void SetLogicalSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    int width() const override { return width_; }
    int height() const override { return height_; }
    std::shared_ptr<Texture> CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba,
                                           const std::string& label) override;
    void Clear(Color color) override;
    void DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices) override;
    void SetClip(const PixelRect* rect) override;
    void Present() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) override;
    bool SavePng(const std::string& path) override;

    // Releases every texture this device made (before the renderer is destroyed).
    void ReleaseTextures();

private:
    // Draws an upright quad as a rectangle copy; false when its texture coordinates do not
    // fall on whole texels (it is then drawn as triangles).
    bool DrawRectQuad(SDL_Texture* handle, bool opaque, int texW, int texH, const UprightQuad& quad);

    SDL_Renderer* renderer_;                        // not owned
    int width_;                                     // logical output size
    int height_;
    std::vector<std::weak_ptr<SdlTexture>> made_;   // textures to release with the renderer
    std::vector<SDL_Vertex> scratch_;               // converted vertices, reused
    std::vector<int> scratchIndices_;               // their indices
};

}  // namespace eng

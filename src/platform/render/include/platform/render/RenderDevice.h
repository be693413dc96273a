// RenderDevice: the one drawing interface the engine draws through. Everything on screen
// (sprites, UI images, text, radial fills, house ads) is textured or plain triangles in
// screen pixels with the origin at the bottom-left and y up. The window and the browser draw
// through SDL's renderer (SdlRenderDevice), headless runs through our own rasteriser
// (SoftwareRenderDevice), and the null device only keeps sizes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"

namespace eng {

struct Vertex {
    Vector2 position;  // screen pixels, origin bottom-left, y up
    Color color;       // multiplied with the texture
    Vector2 uv;        // texture coordinates, (0,0) top-left of the picture, (1,1) bottom-right
};

struct PixelRect {
    int x = 0, y = 0;         // bottom-left corner, screen pixels
    int width = 0, height = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual int width() const = 0;   // output size in pixels
    virtual int height() const = 0;
    // The device whose textures this one draws: itself, or the device a recording is for.
    // Caches of textures key on it.
    virtual const RenderDevice& textureOwner() const { return *this; }

    // Loads a PNG. Returns nullptr (and logs an error naming the file) on failure.
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& path) = 0;
    // Text in a TTF font at a pixel size; nullptr on failure.
    virtual std::shared_ptr<Texture> RenderText(const std::string& fontPath, int pixelSize, const std::string& utf8,
                                                Color color) = 0;
    // The pixel size RenderText would give the text, without keeping a texture; false when the
    // font cannot be used. By default it renders the text and reads the size.
    virtual bool MeasureText(const std::string& fontPath, int pixelSize, const std::string& utf8, int& w, int& h);
    // A texture from RGBA8 pixels, rows top to bottom.
    virtual std::shared_ptr<Texture> CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba,
                                                   const std::string& label) = 0;

    virtual void Clear(Color color) = 0;
    // Triangles (indices in threes); texture may be null for plain colour.
    virtual void DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                              const std::vector<int>& indices) = 0;
    // Limits drawing to a rectangle; nullptr lifts the limit.
    virtual void SetClip(const PixelRect* rect) = 0;
    virtual void Present() = 0;

    // The last drawn frame as RGBA8, rows top to bottom.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) = 0;
    virtual bool SavePng(const std::string& path) = 0;
};

}  // namespace eng

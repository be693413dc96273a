// SdlRenderDevice: conversions between our drawing model and SDL's. Colours are clamped
// to 0..255; textures blend with straight alpha; a texture made by another device (or
// released) is drawn as nothing rather than crashing SDL.
#include "platform/backend/sdl2/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>

#include "platform/backend/sdl2/SdlTexture.h"
#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"

namespace eng {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, int w, int h) : renderer_(renderer), width_(w), height_(h) {
    // This mode governs geometry drawn without a texture; textured geometry uses the mode set on
    // the texture in CreateTexture.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Textures belong to their SDL renderer, so the renderer must still exist when this runs.
SdlRenderDevice::~SdlRenderDevice() { ReleaseTextures(); }

// Callers may still hold these textures. Their objects live on, and DrawGeometry skips one whose
// handle is gone.
void SdlRenderDevice::ReleaseTextures() {
    for (auto& weak : made_)
        if (auto t = weak.lock()) t->Release();
    made_.clear();
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba,
                                                        const std::string& label) {
    // Widening to size_t before multiplying keeps the byte count from overflowing int. A 2x2
    // texture needs 16 bytes; a longer buffer passes and its excess is ignored.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) {
        Log::Error(fmt::format("Cannot create texture {}: {}x{} with {} bytes of pixels", label, w, h, rgba.size()));
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) {
        Log::Error(fmt::format("Cannot create texture {}: {}", label, SDL_GetError()));
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, rgba.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto texture = std::make_shared<SdlTexture>(tex, w, h, label);
    // Drop entries of textures already gone so the list does not grow without end.
    made_.erase(std::remove_if(made_.begin(), made_.end(), [](const auto& wk) { return wk.expired(); }),
                made_.end());
    // The list holds weak pointers, so callers alone decide how long a texture lives.
    made_.push_back(texture);
    return texture;
}

std::shared_ptr<Texture> SdlRenderDevice::LoadTexture(const std::string& path, int maxWidth, int maxHeight) {
    DecodedImage image;
    std::string error;
    if (!ImageFile::Decode(path, maxWidth, maxHeight, image, error)) {
        Log::Error(fmt::format("Cannot load image {}: {}", path, error));
        return nullptr;
    }
    // The path doubles as the label, so a failure in CreateTexture names the file too.
    return CreateTexture(image.width, image.height, image.rgba, path);
}

std::shared_ptr<Texture> SdlRenderDevice::RenderText(const std::string& fontPath, int pixelSize,
                                                     const std::string& utf8, Color color) {
    DecodedImage image;
    std::string error;
    if (!text_.Render(fontPath, pixelSize, utf8, color, image, error)) {
        Log::Error(fmt::format("Cannot draw text with font {}: {}", fontPath, error));
        return nullptr;
    }
    return CreateTexture(image.width, image.height, image.rgba, "text: " + utf8);
}

void SdlRenderDevice::Clear(Color c) {
    // A clip left by SetClip ends here, so whatever is drawn after a clear starts unclipped.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                                   const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* handle = nullptr;
    if (texture) {
        auto* sdl = dynamic_cast<const SdlTexture*>(texture);
        // A null texture means plain vertex colours, but a foreign or released one abandons the
        // draw instead of falling back to them.
        if (!sdl || !sdl->handle()) return;
        handle = sdl->handle();
    }
    const float h = static_cast<float>(height_);
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& s = scratch_[i];
        // Flips y: with a height of 720, y = 100 becomes 620 and y = 0 lands on the bottom edge.
        // Texture coordinates are passed on unflipped.
        s.position = {v.position.x, h - v.position.y};
        s.color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
        s.tex_coord = {v.uv.x, v.uv.y};
    }
    // All indices are checked before SDL sees any, so one bad index drops the whole call, not just
    // its triangle. With 4 vertices, 0 to 3 are valid.
    for (int idx : indices)
        if (idx < 0 || static_cast<size_t>(idx) >= vertices.size()) {
            Log::Error(fmt::format("DrawGeometry: index {} outside {} vertices", idx, vertices.size()));
            return;
        }
    SDL_RenderGeometry(renderer_, handle, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderDevice::SetClip(const PixelRect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL wants the top edge, which is our y plus the height, flipped: at height 720, y = 100 and
    // height 50 give 720 - 150 = 570.
    SDL_Rect r{rect->x, height_ - (rect->y + rect->height), std::max(rect->width, 0), std::max(rect->height, 0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::Present() { SDL_RenderPresent(renderer_); }

bool SdlRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    // The size is the output's real pixels, which can differ from width() and height().
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    // Read the whole output: a logical size (window scaling) would limit the read to its viewport.
    SDL_RenderSetClipRect(renderer_, nullptr);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    // Zero means no logical size was set, so there is nothing to lift or put back. The result is
    // kept in ok so the size is restored even after a failed read.
    if (lw > 0) SDL_RenderSetLogicalSize(renderer_, 0, 0);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) == 0;
    if (lw > 0) SDL_RenderSetLogicalSize(renderer_, lw, lh);
    return ok;
}

bool SdlRenderDevice::SavePng(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) return false;
    // The surface borrows the memory of rgba without copying, so the vector must stay alive and
    // unresized until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng

// SdlRenderDevice: conversions between our drawing model and SDL's. Colours are clamped
// to 0..255; textures blend with straight alpha; a texture made by another device (or
// released) is drawn as nothing rather than crashing SDL.
#include "platform/backend/sdl2/SdlRenderDevice.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "SdlTexture.h"
#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/UprightQuad.h"

namespace eng {

namespace {

// Draws the engine's geometry through an SDL_Renderer and reads the finished picture back as RGBA.
// DrawGeometry resolves the texture and lets UprightQuad::Walk split the list into upright
// rectangles, which DrawRectQuad tries as plain copies, and triangles, which are batched in
// scratch_ and scratchIndices_. The engine counts y up from the bottom and SDL down from the top,
// so drawing and clipping subtract from height_. The device keeps weak references to the textures
// it makes, so that it can destroy their SDL handles while the renderer still exists.
SDL_Color ToSdl(const Color& c) {
    return {Color::Channel8(c.r), Color::Channel8(c.g), Color::Channel8(c.b), Color::Channel8(c.a)};
}

void SetDrawColor(SDL_Renderer* renderer, const Color& c) {
    const SDL_Color k = ToSdl(c);
    SDL_SetRenderDrawColor(renderer, k.r, k.g, k.b, k.a);
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, int w, int h) : renderer_(renderer), width_(w), height_(h) {
    // This mode governs untextured drawing; with SDL's default a half transparent fill would
    // overwrite what lies below it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() { ReleaseTextures(); }

void SdlRenderDevice::ReleaseTextures() {
    // Callers may still share these textures, so Release only empties their handles, and
    // DrawGeometry then skips them. An expired entry needs nothing, as the texture's destructor
    // has already destroyed its handle.
    for (auto& weak : made_)
        if (auto t = weak.lock()) t->Release();
    made_.clear();
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba,
                                                        const std::string& label) {
    if (!CheckPixels(w, h, rgba, label)) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) {
        Log::Error(fmt::format("Cannot create texture {}: {}", label, SDL_GetError()));
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, rgba.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    bool opaque = true;
    // Checks each pixel's alpha, bytes 3, 7, 11 and so on, and stops at the first that is not 255.
    // The result decides whether DrawRectQuad may switch blending off.
    for (size_t i = 3; i < static_cast<size_t>(w) * h * 4 && opaque; i += 4) opaque = rgba[i] == 255;
    auto texture = std::make_shared<SdlTexture>(tex, w, h, label, opaque);
    // Drop entries of textures already gone so the list does not grow without end.
    made_.erase(std::remove_if(made_.begin(), made_.end(), [](const auto& wk) { return wk.expired(); }),
                made_.end());
    made_.push_back(texture);
    return texture;
}

void SdlRenderDevice::Clear(Color c) {
    // Dropping the clip here also keeps one set for earlier drawing from cutting what is drawn
    // after the clear.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SetDrawColor(renderer_, c);
    SDL_RenderClear(renderer_);
}

bool SdlRenderDevice::DrawRectQuad(SDL_Texture* handle, bool opaque, int texW, int texH, const UprightQuad& r) {
    const Color& c = r.color;
    // The rectangle's top edge y1 becomes SDL's y: with height_ 1000, a quad from y 100 to 300
    // lands at y 700 with height 200.
    SDL_FRect dst{r.x0, static_cast<float>(height_) - r.y1, r.x1 - r.x0, r.y1 - r.y0};
    if (!handle) {
        SetDrawColor(renderer_, c);
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    // SDL copies whole texels: the texture coordinates must hit texel edges.
    auto texel = [](float t, int size, int& out) {
        // With a size of 64, t 0.25 gives exactly texel 16 and passes, while t 0.26 gives 16.64,
        // is 0.36 away from 17 and fails. DrawRectQuad then returns false with nothing drawn.
        float p = t * static_cast<float>(size);
        out = static_cast<int>(std::lround(p));
        return std::fabs(p - static_cast<float>(out)) < 1e-3f;
    };
    int sx0 = 0, sx1 = 0, sy0 = 0, sy1 = 0;
    if (!texel(std::min(r.uLeft, r.uRight), texW, sx0) || !texel(std::max(r.uLeft, r.uRight), texW, sx1) ||
        !texel(std::min(r.vTop, r.vBottom), texH, sy0) || !texel(std::max(r.vTop, r.vBottom), texH, sy1) ||
        sx1 <= sx0 || sy1 <= sy0)
        return false;
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    // The source rectangle is built from the smaller and larger coordinates, so mirroring survives
    // only as a flip: uLeft 1 and uRight 0 copy the full width, flipped horizontally.
    int flip = (r.uLeft > r.uRight ? SDL_FLIP_HORIZONTAL : 0) | (r.vTop > r.vBottom ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(handle, Color::Channel8(c.r), Color::Channel8(c.g), Color::Channel8(c.b));
    SDL_SetTextureAlphaMod(handle, Color::Channel8(c.a));
    // An opaque picture drawn fully opaque needs no blending, which makes the software copy far cheaper.
    SDL_SetTextureBlendMode(handle, opaque && c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, handle, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

void SdlRenderDevice::DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                                   const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* handle = nullptr;
    int texW = 0, texH = 0;
    bool opaque = false;
    if (texture) {
        auto* sdl = dynamic_cast<const SdlTexture*>(texture);
        if (!sdl || !sdl->handle()) return;
        handle = sdl->handle();
        texW = sdl->width();
        texH = sdl->height();
        opaque = sdl->opaque();
    }
    const float h = static_cast<float>(height_);
    // Upright rectangles go through RenderCopy, which SDL's software renderer draws many times
    // faster than triangles; the rest are batched, in drawing order.
    scratch_.clear();
    scratchIndices_.clear();
    auto flush = [&] {
        if (scratchIndices_.empty()) return;
        // An opaque rectangle drawn earlier may have left this texture with blending off, which
        // would make translucent triangles overwrite their background.
        if (handle) SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, handle, scratch_.data(), static_cast<int>(scratch_.size()),
                           scratchIndices_.data(), static_cast<int>(scratchIndices_.size()));
        scratch_.clear();
        scratchIndices_.clear();
    };
    auto add = [&](int idx) {
        const Vertex& v = vertices[static_cast<size_t>(idx)];
        SDL_Vertex s;
        s.position = {v.position.x, h - v.position.y};
        s.color = ToSdl(v.color);
        s.tex_coord = {v.uv.x, v.uv.y};
        // Vertices are copied per corner rather than shared, so the indices simply run 0, 1, 2 and
        // start again at 0 after each flush.
        scratchIndices_.push_back(static_cast<int>(scratch_.size()));
        scratch_.push_back(s);
    };
    UprightQuad::Walk(
        vertices, indices,
        [&](const UprightQuad& quad) {
            flush();  // the triangles batched so far go first
            return DrawRectQuad(handle, opaque, texW, texH, quad);
        },
        [&](int a, int b, int c) {
            add(a);
            add(b);
            add(c);
        });
    flush();
}

void SdlRenderDevice::SetClip(const PixelRect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL wants the top edge: with height_ 1000, a clip at y 100 with height 200 starts at 700.
    // Negative sizes become 0.
    SDL_Rect r{rect->x, height_ - (rect->y + rect->height), std::max(rect->width, 0), std::max(rect->height, 0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::Present() { SDL_RenderPresent(renderer_); }

bool SdlRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    // Read the whole output: a logical size (window scaling) would limit the read to its viewport.
    SDL_RenderSetClipRect(renderer_, nullptr);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    if (lw > 0) SDL_RenderSetLogicalSize(renderer_, 0, 0);
    // The result is held until the logical size is back, so a failed read restores it too. The
    // clip is not restored; a caller that needs one sets it again.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) == 0;
    if (lw > 0) SDL_RenderSetLogicalSize(renderer_, lw, lh);
    return ok;
}

bool SdlRenderDevice::SavePng(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    return ReadPixels(rgba, w, h) && ImageFile::SavePng(path, w, h, rgba, error);
}

}  // namespace eng

// ImageFile: SDL2_image decoding into a plain RGBA buffer. The RWops of an SVG is closed
// here (IMG_LoadSizedSVG_RW does not close it). An SVG with both limits is first fitted to
// the width; when that is too tall it is rasterised again fitted to the height.
#include "platform/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace eng {

namespace {

SDL_Surface* LoadSvg(const std::string& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

}  // namespace

bool ImageFile::IsSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

bool ImageFile::Decode(const std::string& path, int maxWidth, int maxHeight, DecodedImage& out, std::string& error) {
    SDL_Surface* surface = nullptr;
    if (IsSvg(path)) {
        surface = LoadSvg(path, std::max(maxWidth, 0), maxWidth > 0 ? 0 : std::max(maxHeight, 0));
        if (surface && maxWidth > 0 && maxHeight > 0 && surface->h > maxHeight) {
            SDL_FreeSurface(surface);
            surface = LoadSvg(path, 0, maxHeight);
        }
    } else {
        surface = IMG_Load(path.c_str());
    }
    if (!surface) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(surface);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool ImageFile::SavePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba,
                        std::string& error) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) {
        error = "no pixels to write";
        return false;
    }
    // SDL only reads the pixels here; the surface borrows them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng

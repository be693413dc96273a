// TextRasterizer: SDL2_ttf is initialised on first use (reference counted by SDL2_ttf, so
// several rasterizers may coexist) and released with the last font closed here.
#include "platform/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

namespace eng {

// Each font is closed before its matching TTF_Quit, because the last quit shuts SDL2_ttf down and
// a font must not be closed after that.
TextRasterizer::~TextRasterizer() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
        TTF_Quit();  // one per TTF_Init made when the font was opened
    }
}

const char* TextRasterizer::DefaultFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

// Returns a font that stays owned by fonts_, so callers must not close it. An empty path and the
// default font's own path share one entry per size.
TTF_Font* TextRasterizer::Font(const std::string& path, int pixelSize, std::string& error) {
    // The conditional yields a temporary string in both cases; binding it to a const reference
    // keeps it alive until the function returns.
    const std::string& file = path.empty() ? std::string(DefaultFont()) : path;
    auto key = std::make_pair(file, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (pixelSize <= 0) {
        error = "font size must be positive";
        return nullptr;
    }
    // Reached only on a cache miss, so the number of successful inits held equals the number of
    // entries in fonts_, which the destructor relies on.
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        error = TTF_GetError();
        // No entry is stored for a failed open, so the init is undone here; the error text is read
        // first.
        TTF_Quit();
        return nullptr;
    }
    fonts_.emplace(key, font);
    return font;
}

bool TextRasterizer::Measure(const std::string& fontPath, int pixelSize, const std::string& utf8, int& w, int& h,
                             std::string& error) {
    TTF_Font* font = Font(fontPath, pixelSize, error);
    if (!font) return false;
    // Same 1 x line-height size that Render gives empty text, so measured and drawn sizes agree.
    if (utf8.empty()) {
        w = 1;
        h = TTF_FontHeight(font);
        return true;
    }
    if (utf8.find('\n') != std::string::npos) {
        // Several lines: their size is the one the drawing has.
        DecodedImage drawn;
        if (!Render(fontPath, pixelSize, utf8, Color::white(), drawn, error)) return false;
        w = drawn.width;
        h = drawn.height;
        return true;
    }
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) {
        error = TTF_GetError();
        return false;
    }
    return true;
}

// out is written only once nothing can fail any more, so a false return leaves it as it was.
bool TextRasterizer::Render(const std::string& fontPath, int pixelSize, const std::string& utf8, Color color,
                            DecodedImage& out, std::string& error) {
    TTF_Font* font = Font(fontPath, pixelSize, error);
    if (!font) return false;
    if (utf8.empty()) {
        out.width = 1;
        out.height = TTF_FontHeight(font);
        out.rgba.assign(static_cast<size_t>(out.height) * 4, 0);
        return true;
    }
    // Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
    auto channel = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    // Line breaks in the text start new lines (wrap length 0: only at '\n').
    SDL_Surface* s = utf8.find('\n') == std::string::npos ? TTF_RenderUTF8_Blended(font, utf8.c_str(), c)
                                                           : TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), c, 0);
    if (!s) {
        error = TTF_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed width * 4. With width 3 and pitch 16,
    // row 2 is read from byte 32 and written at byte 24.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4],
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace eng
